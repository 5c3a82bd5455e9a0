#version 300 es
#include "common/vertex.glsl"

uniform vec4 _Color;

out vec2 uv;
out vec4 color;
out vec4 haze;

void main() {
    vec3 position = WorldPosition();
    vec4 tint = vertexColor * _Color;
    uv = vertexUv;
    color = vec4(tint.rgb, 1.0) * tint.a;
    haze = Haze(position);
    gl_Position = ToClip(position);
}
