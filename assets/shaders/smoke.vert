#version 300 es
#include "common/vertex.glsl"

// A box in the object's space, such as a car's body, that the smoke keeps out of and does not hide.
uniform vec4 _BoxCentre;
uniform vec4 _BoxHalfSize;

out vec2 uv;
out vec4 shaded;    // a: the opacity.
out vec4 lighting;  // What full light adds to that. a: the height above the ground.
out vec3 fromBox;

void main() {
    vec3 position = WorldPosition();
    vec3 ray = normalize(position - frame.eye.xyz);
    vec3 outwards = frame.viewRight.xyz * vertexNormal.x + frame.viewUp.xyz * vertexNormal.y;

    // Smoke passes most of the light on forwards, so it glows against the sun.
    float backlit = max(dot(ray, frame.towardsSun.xyz), 0.0);
    float sun = 0.45 + 0.35 * dot(outwards, frame.towardsSun.xyz) + 0.4 * backlit * backlit;
    vec3 albedo = ToLinear(vertexColor.rgb);
    vec3 ambient = mix(frame.groundLight.rgb, frame.skyLight.rgb, 0.75);
    vec3 dark = ToDisplay(albedo * (ambient * 0.7 + frame.sunlight.rgb * sun * 0.15));
    vec3 bright = ToDisplay(albedo * (frame.skyLight.rgb * 1.3 + frame.sunlight.rgb * sun));

    // How near the line of sight comes to the box, behind this point.
    vec3 toBox = (toWorld * vec4(_BoxCentre.xyz, 1.0)).xyz - position;
    float miss = length(toBox - ray * max(dot(toBox, ray), 0.0)) / length(_BoxHalfSize.xyz);
    float hiding = (1.0 - smoothstep(0.3, 1.0, miss)) * smoothstep(0.6, 1.4, dot(toBox, ray) / _BoxHalfSize.z);

    vec4 haze = Haze(position);
    uv = vertexUv;
    shaded = vec4(dark * haze.a + haze.rgb, vertexColor.a * (1.0 - 0.6 * hiding));
    lighting = vec4((bright - dark) * haze.a, vertexNormal.z);
    fromBox = vertexPosition - _BoxCentre.xyz;
    gl_Position = ToClip(position);
}
