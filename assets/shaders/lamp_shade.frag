#version 300 es
#include "common/glossy.glsl"

uniform vec4 _Color;
uniform float _Metallic;  // The tint, from clear to dark. The lamp always shows a little.

void main() {
    float tint = Ramp(_Metallic);
    result = Pane(ToLinear(_Color.rgb * color.rgb) * mix(0.6, 0.08, tint), mix(0.16, 0.85, tint));
}
