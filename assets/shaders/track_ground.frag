#version 300 es
#include "common/fragment.glsl"

in vec2 stone;
in vec4 haze;

// Bands of harder and softer stone, darker in the joints between them; 1 on grass.
float Beds() {
    float coarse = sin(stone.x * 0.3);
    float fine = sin(stone.x * 1.1 + 1.3 * coarse);
    return mix(1.0, 0.86 + 0.14 * coarse + 0.08 * fine, stone.y);
}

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
in vec3 lamp;

void main() {
    vec4 texel = texture(_MainTex, uv);
    vec2 light = vec2(1.0, 0.0);
#ifdef HAS_LightTex
    light = texture(_LightTex, lightUv).rg;
#endif
    float shade = texel.r * texel.r * Beds();
    // A lamp lights what is under it by its colour, and glossy asphalt gives back a sheen of the lamp itself.
    float pool = light.y * light.y;
    vec3 color = shade * (ambient + sun * light.x + lamp * (pool * 4.0));
    color += glare * (texel.b * (0.06 + 0.94 * light.x));
    color += ToLinear(_LampColor.rgb) * (texel.b * pool * pool * 0.12);
    result = Hazed(vec4(ToDisplay(color) + Dither(), 1.0), haze);
}
#else
in vec3 lit;

void main() { result = Hazed(vec4(lit * Beds() + Dither(), 1.0), haze); }
#endif
