#version 300 es
#include "common/fragment.glsl"

// The light on the floor, to be added onto the mirror's picture: a pool round the car, and a ring.
uniform vec4 _Color;
uniform vec4 _RingColor;
uniform float _RingRadius;

in vec2 place;
in vec3 spill;

void main() {
    float radius = length(place);
    float falloff = 1.0 / (1.0 + 0.022 * radius * radius);
    float fromRing = abs(radius - _RingRadius);
    float line = clamp((0.006 - fromRing) / fwidth(radius) + 0.6, 0.0, 1.0);
    float halo = 0.2 / (1.0 + 14.0 * fromRing + 30.0 * fromRing * fromRing);
    // The turntable within the ring is a shade lighter.
    float pool = falloff * falloff * (radius < _RingRadius ? 1.15 : 0.85);
    result = vec4(spill + _Color.rgb * pool + _RingColor.rgb * (line * 0.62 + halo) + Dither(), 0.0);
}
