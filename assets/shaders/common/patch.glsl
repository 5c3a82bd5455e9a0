#include "common/fragment.glsl"

uniform vec4 _Color;

in vec2 place;
flat in vec3 shape;
in float clear;

// How far outside the footprint's rounded outline this point is, in spreads; negative inside.
float Outside() {
    float corner = 0.4 * min(shape.x, shape.y);
    vec2 beyond = abs(place) - shape.xy + corner;
    return (length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - corner) / max(shape.z, 1e-3);
}
