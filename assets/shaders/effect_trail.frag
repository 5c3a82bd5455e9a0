#version 300 es
precision highp float;

// The trail that the next frame will show: this frame, with the share of the earlier ones that lingers. Or, with
// CHANGE, the difference of the earlier frames from this one, halved, about the byte nearest a half.
uniform sampler2D smallPicture;
uniform sampler2D trailPicture;
uniform float trailShare;

in vec2 uv;

out vec4 result;

void main() {
    vec3 now = textureLod(smallPicture, uv, 0.0).rgb;
    vec3 before = textureLod(trailPicture, uv, 0.0).rgb;
#ifdef CHANGE
    result = vec4((before - now) * 0.5 + 128.0 / 255.0, 1.0);
#else
    result = vec4(mix(now, before, trailShare), 1.0);
#endif
}
