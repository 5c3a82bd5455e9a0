#include "common/vertex.glsl"

out vec3 position;
out vec3 normal;
out vec2 uv;
out vec4 color;
out vec3 surface;
out float height;  // Above the mesh's origin.
out vec4 haze;

void main() {
    position = WorldPosition();
    normal = WorldNormal();
    uv = vertexUv;
    color = vertexColor;
    surface = vertexSurface;
    height = vertexPosition.y;
    haze = Haze(position);
    gl_Position = ToClip(position);
}
