#version 300 es
#include "common/vertex.glsl"

out vec2 place;
out vec3 spill;

void main() {
    place = vertexPosition.xz;
    spill = vertexColor.rgb;
    gl_Position = ToClip(WorldPosition());
}
