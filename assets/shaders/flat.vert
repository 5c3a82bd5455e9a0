#version 300 es

uniform vec2 targetSize;

layout(location = 0) in vec2 position;  // Pixels from the bottom left corner.
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;

out vec2 uv;
out vec4 color;

void main() {
    uv = vertexUv;
    color = vertexColor;
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
