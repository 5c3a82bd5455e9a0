#include "common/fragment.glsl"
#include "common/main_texture.glsl"

in vec2 uv;
in vec4 color;
in vec4 haze;

void main() { result = Hazed(MainTexel(uv) * color, haze) + vec4(vec3(Dither() * color.a), 0.0); }
