#version 300 es
#include "common/fragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _BoxHalfSize;

in vec2 uv;
in vec4 shaded;
in vec4 lighting;
in vec3 fromBox;

// A card would cut a hard line into whatever it crosses, so it fades out over these distances, in metres.
const float kGroundFade = 0.3;
const float kBoxFade = 0.4;

void main() {
    vec4 puff = texture(_MainTex, uv);
    vec3 outside = abs(fromBox) - _BoxHalfSize.xyz;
    outside.xz += max(fromBox.y, 0.0) * vec2(0.8, 2.0);  // A cabin is narrower and shorter than its car.
    float fromBody = max(outside.x, max(outside.y, outside.z));
    float fade = clamp(lighting.a / kGroundFade, 0.0, 1.0) * clamp(fromBody / kBoxFade + 0.25, 0.0, 1.0);
    result = vec4(shaded.rgb * puff.a + lighting.rgb * puff.r, puff.a) * (shaded.a * fade);
}
