#version 300 es
#include "common/fragment.glsl"

in vec4 haze;

#ifdef HAS_MainTex
// _MainTex: red is the shade of the detail and blue its gloss. _LightTex: red is the sunlight that reaches
// the ground, green the lamps' light, in _LampColor.
uniform sampler2D _MainTex;
#ifdef HAS_LightTex
uniform sampler2D _LightTex;
#endif
uniform vec4 _LampColor;

in vec2 uv;
in vec2 lightUv;
in vec3 ambient;
in vec3 sun;
in vec3 glare;

void main() {
    vec4 texel = texture(_MainTex, uv);
    vec2 light = vec2(1.0, 0.0);
#ifdef HAS_LightTex
    light = texture(_LightTex, lightUv).rg;
#endif
    float shade = texel.r * texel.r;
    vec3 color = shade * (ambient + sun * light.x + ToLinear(_LampColor.rgb) * (light.y * 0.5));
    color += glare * (texel.b * (0.06 + 0.94 * light.x));
    result = Hazed(vec4(ToDisplay(color) + Dither(), 1.0), haze);
}
#else
in vec3 lit;

void main() { result = Hazed(vec4(lit + Dither(), 1.0), haze); }
#endif
