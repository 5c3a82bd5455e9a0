#version 300 es
#include "common/fragment.glsl"

in vec2 uv;
flat in vec3 glow;

void main() {
    float halo = max(1.0 - length(uv), 0.0);
    float streak = max(1.0 - length(uv * vec2(1.0, 9.0)), 0.0);
    result = vec4(glow * (halo * halo * halo + 0.35 * streak * streak), 0.0);
}
