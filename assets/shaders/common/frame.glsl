precision highp float;

// The viewpoint and the scene's light, in the order of FrameUniforms. Light is linear; fog is as displayed.
layout(std140) uniform Frame {
    mat4 viewProjection;
    vec4 eye;  // w: the game's time, in seconds.
    vec4 viewRight;
    vec4 viewUp;
    vec4 towardsSun;
    vec4 sunlight;
    vec4 skyLight;
    vec4 groundLight;
    vec4 ground;
    vec4 sky;
    vec4 horizon;  // w: one over the height of its band.
    vec4 sunHorizon;
    vec4 softbox;
    vec4 fog;  // w: its density.
    vec4 sunFog;
    vec4 reflection;  // The mirror's height, strength and fade; (0, 1, 0) for what is seen directly.
} frame;

// Squaring is close enough to the sRGB curve, and far cheaper.
vec3 ToLinear(vec3 color) { return color * color; }

// From light of any brightness to what is displayed, with a film's shoulder.
vec3 ToDisplay(vec3 light) {
    return sqrt(clamp(light * (2.51 * light + 0.25) / (light * (2.43 * light + 0.59) + 0.4), 0.0, 1.0));
}

// What a matte surface receives.
vec3 Diffuse(vec3 normal) {
    return mix(frame.groundLight.rgb, frame.skyLight.rgb, normal.y * 0.5 + 0.5) +
           frame.sunlight.rgb * max(dot(normal, frame.towardsSun.xyz), 0.0);
}
