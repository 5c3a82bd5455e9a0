#version 300 es
#include "common/fragment.glsl"

in vec2 uv;  // From -1 to 1 across the mark, and metres along it.
in float darkness;

// From 0 to 1 and back, once in each unit.
vec2 Waves(vec2 at) { return abs(fract(at) * 2.0 - 1.0); }

void main() {
    float edge = smoothstep(0.0, 0.45, 1.0 - abs(uv.x));
    // The tread's ribs, which blur into their mean where they would be finer than the pixels.
    float sharpness = clamp(1.5 - 6.0 * fwidth(uv.x), 0.0, 1.0);
    vec2 ribs = (Waves(uv.x * vec2(1.6, 2.7) + uv.y * vec2(0.0, 0.11)) - 0.5) * sharpness;
    vec2 patches = Waves(uv.y * vec2(0.23, 0.61) + uv.x * vec2(0.2, -0.3));
    float rubber = 0.66 + 0.35 * ribs.x + 0.2 * ribs.y + 0.2 * patches.x + 0.12 * patches.y;
    result = vec4(0.02, 0.02, 0.025, 1.0) * (darkness * edge * rubber);
}
