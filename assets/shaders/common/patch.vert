#include "common/vertex.glsl"

out vec2 place;       // Metres from the middle of the footprint.
flat out vec3 shape;  // Half of the footprint's size, and the spread.
out float clear;

void main() {
    place = vertexPosition.xz;
    shape = vec3(vertexUv, abs(vertexPosition.x) - vertexUv.x);
    vec3 position = WorldPosition() + toWorld[1].xyz * 0.012;
    clear = Haze(position).a;
    // Sliding along the line of sight changes only the depth, which then wins over uneven or distant ground.
    gl_Position = ToClip(mix(position, frame.eye.xyz, 0.012));
}
