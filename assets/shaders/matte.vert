#version 300 es
#include "common/vertex.glsl"

uniform vec4 _Color;
uniform float _Glow;

out vec2 uv;
out vec4 color;
out vec4 haze;

void main() {
    vec3 position = WorldPosition();
    vec4 tint = vertexColor * _Color;
    vec3 light = ToLinear(tint.rgb) * (Diffuse(WorldNormal()) * 0.9 + vertexSurface.z * _Glow);
    uv = vertexUv;
    color = vec4(ToDisplay(light), 1.0) * tint.a;
    haze = Haze(position);
    gl_Position = ToClip(position);
}
