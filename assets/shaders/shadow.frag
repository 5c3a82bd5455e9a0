#version 300 es
#include "common/patch.glsl"

void main() {
    float lit = smoothstep(-0.6, 1.0, Outside());
    result = vec4(_Color.rgb, 1.0) * (_Color.a * clear * (1.0 - lit) * (1.0 - 0.6 * lit) * 0.94);
}
