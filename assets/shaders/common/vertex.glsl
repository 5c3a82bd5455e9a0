#include "common/frame.glsl"

layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in vec3 vertexSurface;  // Gloss, metal, glow.

uniform mat4 toWorld;
uniform mat3 normalToWorld;

vec3 WorldPosition() { return (toWorld * vec4(vertexPosition, 1.0)).xyz; }

vec3 WorldNormal() { return normalize(normalToWorld * vertexNormal); }

vec4 ToClip(vec3 point) { return frame.viewProjection * vec4(point, 1.0); }

// What lies between a point and the eye: rgb is the light it adds, and a is the share it lets through.
vec4 Haze(vec3 point) {
    vec3 ray = point - frame.eye.xyz;
    float range = length(ray) + 1e-4;
    float clear = exp(-range * frame.fog.w);
    float glare = max(dot(ray, frame.towardsSun.xyz) / range, 0.0);
    vec3 color = mix(frame.fog.rgb, frame.sunFog.rgb, glare * glare * glare);
    float mirrored = frame.reflection.y * exp(-abs(point.y - frame.reflection.x) * frame.reflection.z);
    return vec4(color * (1.0 - clear), clear * mirrored);
}
