#version 300 es
precision highp float;

// The trail that the next frame will show: this frame, with the share of the earlier ones that lingers.
uniform sampler2D smallPicture;
uniform sampler2D trailPicture;
uniform float trailShare;

in vec2 uv;

out vec4 result;

void main() {
    vec3 now = textureLod(smallPicture, uv, 0.0).rgb;
    result = vec4(mix(now, textureLod(trailPicture, uv, 0.0).rgb, trailShare), 1.0);
}
