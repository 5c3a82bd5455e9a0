#version 300 es
#include "common/glossy.glsl"

uniform vec4 _Color;
uniform float _Metallic;  // The tint, from clear to dark.

void main() {
    float tint = Ramp(_Metallic);
    result = Pane(ToLinear(_Color.rgb * color.rgb) * mix(0.14, 0.035, tint), mix(0.4, 0.97, tint));
}
