#version 300 es
#include "common/vertex.glsl"

uniform vec4 _Color;

out vec2 uv;
flat out vec3 glow;

void main() {
    vec3 lamp = toWorld[3].xyz;
    float radius = length(toWorld[2].xyz);
    vec3 toEye = normalize(frame.eye.xyz - lamp);
    float facing = smoothstep(0.05, 0.85, dot(toEye, toWorld[2].xyz) / radius);

    uv = vertexUv;
    glow = _Color.rgb * _Color.a * facing * Haze(lamp).a;
    // It stands in front of the lamp, or the bodywork would cut it; turned away, it covers no pixels.
    vec3 corner = frame.viewRight.xyz * uv.x + frame.viewUp.xyz * uv.y * 0.6;
    gl_Position = ToClip(lamp + toEye * min(radius, 0.4) + corner * radius * sign(facing));
}
