#version 300 es
#include "common/glossy.glsl"

uniform vec4 _Color;
uniform float _Gloss;
uniform sampler2D _MainTex;
uniform sampler2D _DecalTex;
uniform sampler2D _MarkingsTex;

vec3 Cover(vec3 under, vec4 layer) { return under * (1.0 - layer.a) + layer.rgb; }

void main() {
    vec3 paint = _Color.rgb;
#ifdef HAS_MainTex
    paint = Cover(paint, texture(_MainTex, uv));
#endif
#ifdef HAS_MarkingsTex
    paint = Cover(paint, texture(_MarkingsTex, uv));
#endif
#ifdef HAS_DecalTex
    paint = Cover(paint, texture(_DecalTex, uv));
#endif
    // No pigment is blacker than this or whiter than that, and either extreme would hide the shape.
    vec3 albedo = ToLinear(color.rgb) * mix(vec3(0.004), vec3(0.82), ToLinear(paint));
    vec3 light = Shade(FindShine(), albedo, Ramp(_Gloss) * surface.x, surface.y);
    // Less of the sky reaches the sills.
    light *= 0.35 + 0.65 * smoothstep(0.0, 0.5, height);
    result = Hazed(vec4(ToDisplay(light), 1.0), haze);
}
