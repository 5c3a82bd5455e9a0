#version 300 es
#include "common/patch.glsl"

void main() {
    float outside = Outside();
    float left = 1.0 - clamp(outside + 0.08, 0.0, 1.0);
    // Brightest under the sills, where the tubes are.
    float strength = left * left * (0.35 + 0.65 * left * left) * smoothstep(-0.7, -0.12, outside);
    vec3 glow = _Color.rgb * _Color.a * clear * strength;
    float core = max(glow.r, max(glow.g, glow.b));
    // With no alpha it adds light under either kind of blending.
    result = vec4(glow + 0.14 * core * core * core, 0.0);
}
