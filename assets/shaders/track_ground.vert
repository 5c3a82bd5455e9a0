#version 300 es
#include "common/vertex.glsl"

// Ground that takes baked light: lit at vertices, with the sun's share and the lamps' pools read per pixel
// from a picture seen from above, and the sun's glare off glossy parts. Without _MainTex it is far land, out
// of the baked light's reach and too far for the picture's detail to show, and all its work is done here.
// Steep faces of either carry level beds of stone drawn per pixel, so that a cliff whose vertices stand far
// apart is not smeared into streaks down its face.
uniform vec4 _Color;
uniform float _Gloss;
uniform vec4 _LightArea;  // The baked picture's corner (x, z), and its scale.
#ifdef HAS_MainTex
uniform vec4 _LampColor;
#else
uniform float _Shade;  // The ground picture's mean shade.
#endif

#ifdef HAS_MainTex
out vec2 uv;
out vec2 lightUv;
out vec3 ambient;
out vec3 sun;
out vec3 glare;
out vec3 lamp;
#else
out vec3 lit;
#endif
out vec2 stone;  // The height of the bed, and how much of the face is rock.
out vec4 haze;

void main() {
    vec3 position = WorldPosition();
    vec3 normal = WorldNormal();
    vec3 albedo = ToLinear((vertexColor * _Color).rgb);
    vec3 sky = albedo * mix(frame.groundLight.rgb, frame.skyLight.rgb, normal.y * 0.5 + 0.5);
    vec3 direct = albedo * frame.sunlight.rgb * max(dot(normal, frame.towardsSun.xyz), 0.0);
    haze = Haze(position);
    gl_Position = ToClip(position);

    // The beds wander up and down across a face, as the rock's colour does.
    float warp = 3.0 * sin(position.x * 0.031 + position.z * 0.017) + 2.0 * sin(position.z * 0.043 - position.x * 0.023);
    stone = vec2(position.y + warp, smoothstep(0.45, 0.7, 1.0 - abs(normal.y)));
#ifdef HAS_MainTex
    ambient = sky;
    sun = direct;
    lamp = albedo * ToLinear(_LampColor.rgb);

    // A broad, grazing reflection of the sun and a little of the sky.
    vec3 view = normalize(position - frame.eye.xyz);
    float graze = 1.0 + view.y;
    graze *= graze;
    graze *= graze;
    float towards = max(dot(vec3(view.x, -view.y, view.z), frame.towardsSun.xyz), 0.0);
    towards = towards / (14.0 - 13.0 * towards);
    glare = (_Gloss * vertexSurface.x * graze) * (frame.sky.rgb * 0.08 + frame.sunlight.rgb * (towards * towards * 0.9));

    uv = vertexUv;
    lightUv = (position.xz - _LightArea.xy) * _LightArea.zw;
#else
    lit = ToDisplay(_Shade * (sky + direct));
#endif
}
