#version 300 es
#include "common/glossy.glsl"
#include "common/main_texture.glsl"

uniform vec4 _Color;
uniform float _Gloss;
uniform float _Glow;

void main() {
    vec4 texel = MainTexel(uv);
    vec4 tint = color * _Color;
    vec3 albedo = ToLinear(tint.rgb * texel.rgb / max(texel.a, 1e-3));
    vec3 light = Shade(FindShine(), albedo, surface.x * _Gloss, surface.y) + albedo * (surface.z * _Glow);
    result = Hazed(vec4(ToDisplay(light), 1.0) * (tint.a * texel.a), haze);
}
