#version 300 es
#include "common/vertex.glsl"

// Like unlit, without fog: the sky and the far hills have theirs baked in.
uniform vec4 _Color;

out vec2 uv;
out vec4 color;
out vec4 haze;

void main() {
    vec4 tint = vertexColor * _Color;
    uv = vertexUv;
    color = vec4(tint.rgb, 1.0) * tint.a;
    haze = vec4(0.0, 0.0, 0.0, 1.0);
    gl_Position = ToClip(WorldPosition());
}
