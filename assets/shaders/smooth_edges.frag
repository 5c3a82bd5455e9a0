#version 300 es
precision highp float;

// Finds which way an edge runs from the brightness at a pixel's corners, and blurs along it.
uniform sampler2D picture;
uniform vec2 texel;

in vec2 uv;

out vec4 result;

#ifdef FINISH
#include "common/finish.glsl"
#endif

vec3 At(vec2 offset) { return textureLod(picture, uv + offset * texel, 0.0).rgb; }

// Red counts for more than the eye would have it, or a red car would have no edge against the dark.
float Brightness(vec2 offset) { return dot(At(offset), vec3(0.35, 0.45, 0.2)); }

void main() {
    float rising = Brightness(vec2(0.5, 0.5)) - Brightness(vec2(-0.5, -0.5));
    float falling = Brightness(vec2(0.5, -0.5)) - Brightness(vec2(-0.5, 0.5));
    vec2 along = vec2(falling - rising, rising + falling);
    vec2 slope = abs(along);
    // The nearer an edge is to level or upright, the longer its steps, and the further the blur must reach.
    vec2 reach = along / (max(slope.x, slope.y) * 0.55 + min(slope.x, slope.y) * 1.3 + 0.04);
    vec3 color = (At(reach * 0.75) + At(reach * -0.75)) * 0.5;
#ifdef FINISH
    color = Finish(color, uv);
#endif
    result = vec4(color, 1.0);
}
