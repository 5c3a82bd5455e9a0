#version 300 es
precision highp float;

// Four bilinear lookups round the pixel, each the mean of four texels: a wide blur for the price of four, and
// a shrink to a quarter of the size when the lookups fall between the texels of a two-by-two block.
uniform sampler2D picture;
uniform vec2 reach;  // From the pixel to a lookup, as a share of the picture.
#ifdef ADD
uniform sampler2D extra;  // Averaged with the blur, at the same place.
#endif

in vec2 uv;

out vec4 result;

vec3 At(vec2 corner) {
    vec3 color = textureLod(picture, uv + corner * reach, 0.0).rgb;
#ifdef BRIGHT
    // Only what is near white, or a full colour such as a red lamp, glows.
    color *= smoothstep(0.85, 1.0, max(color.r, max(color.g, color.b)));
#endif
    return color;
}

void main() {
    vec3 sum = (At(vec2(1.0, 1.0)) + At(vec2(-1.0, 1.0)) + At(vec2(1.0, -1.0)) + At(vec2(-1.0, -1.0))) * 0.25;
#ifdef ADD
    sum = (sum + textureLod(extra, uv, 0.0).rgb) * 0.5;
#endif
    result = vec4(sum, 1.0);
}
