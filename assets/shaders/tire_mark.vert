#version 300 es
#include "common/vertex.glsl"

out vec2 uv;
out float darkness;

void main() {
    vec3 position = WorldPosition();
    uv = vertexUv;
    darkness = vertexColor.a * Haze(position).a;
    // Sliding along the line of sight changes only the depth, which then wins over uneven or distant ground.
    gl_Position = ToClip(mix(position + vec3(0.0, 0.008, 0.0), frame.eye.xyz, 0.008));
}
