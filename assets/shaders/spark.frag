#version 300 es
#include "common/fragment.glsl"

in vec2 place;
flat in vec3 glow;

void main() {
    float falloff = max(1.0 - dot(place, place), 0.0);
    result = vec4(glow * falloff * falloff, 0.0);
}
