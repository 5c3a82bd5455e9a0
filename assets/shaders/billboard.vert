#version 300 es
#include "common/vertex.glsl"

// Upright cards that turn to the eye. Each vertex sits at its card's foot; its normal holds the corner's
// offset (across, up) and its u the cell of a four-cell atlas lit from the right, which is mirrored so that
// the lit side faces the sun.
uniform vec4 _Color;

out vec2 uv;
out vec4 color;
out vec4 haze;

void main() {
    vec3 foot = WorldPosition();
    vec3 toEye = frame.eye.xyz - foot;
    vec3 right = normalize(vec3(-toEye.z, 0.0, toEye.x) + vec3(1e-4, 0.0, 0.0));
    float corner = vertexNormal.x > 0.0 ? 1.0 : 0.0;
    float cell = vertexUv.x - corner;
    bool mirrored = dot(right, frame.towardsSun.xyz) < 0.0;
    uv = vec2((cell + (mirrored ? 1.0 - corner : corner)) * 0.25, vertexUv.y);
    vec3 position = foot + right * vertexNormal.x + vec3(0.0, vertexNormal.y, 0.0);
    color = vertexColor * _Color;
    haze = Haze(position);
    gl_Position = ToClip(position);
}
