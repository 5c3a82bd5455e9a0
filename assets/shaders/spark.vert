#version 300 es
#include "common/vertex.glsl"

out vec2 place;
flat out vec3 glow;

void main() {
    vec3 position = WorldPosition();
    place = vertexUv * 2.0 - 1.0;
    glow = vertexColor.rgb * vertexColor.a * Haze(position).a;
    gl_Position = ToClip(position);
}
