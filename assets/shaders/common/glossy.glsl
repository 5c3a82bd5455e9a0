#include "common/fragment.glsl"

in vec3 position;
in vec3 normal;
in vec2 uv;
in vec4 color;
in vec3 surface;
in float height;
in vec4 haze;

// How this point lies to the eye, and what it mirrors.
struct Shine {
    vec3 normal;
    float facing;       // 1 head on, 0 at a graze.
    float fresnel;      // The share of light that a clear coat reflects.
    vec3 surroundings;  // What is seen in the mirror direction, without the sun.
    vec3 glint;         // The sun's sharp image.
    vec3 sheen;         // Its broad one.
};

float Ramp(float x) { return clamp(x, 0.0, 1.0); }

vec3 Surroundings(vec3 ray) {
    float above = Ramp(ray.y * 40.0);
    float band = Ramp(1.0 - ray.y * frame.horizon.w);
    band *= band * (3.0 - 2.0 * band);
    float sunward = Ramp(dot(ray.xz, frame.towardsSun.xz) + 0.5);
    // Brighter abeam than ahead, so that highlights swell and die away along a flank.
    band *= 0.3 + 0.7 * Ramp(abs(ray.x) * 2.5 - 0.25);
    vec3 upper = frame.sky.rgb + band * mix(frame.horizon.rgb, frame.sunHorizon.rgb, sunward);

    // Two long panels on a ceiling 4 m up.
    vec2 ceiling = abs(position.xz + ray.xz * (4.0 - position.y) / max(ray.y, 0.02));
    float panel = Ramp((1.15 - abs(ceiling.x - 2.0)) * 5.0) * Ramp((5.5 - ceiling.y) * 0.6);
    upper += frame.softbox.rgb * panel * (1.25 - 0.25 * ceiling.x);
    // The ground is darkest at the horizon, which sharpens that line and shades a black car's flanks.
    return mix(frame.ground.rgb * (0.25 + 2.0 * Ramp(ray.y * -1.8)), upper, above);
}

Shine FindShine() {
    vec3 outward = normalize(gl_FrontFacing ? normal : -normal);
    vec3 toEye = normalize(frame.eye.xyz - position);
    float facing = max(dot(outward, toEye), 0.0);
    vec3 ray = 2.0 * facing * outward - toEye;
    float graze = (1.0 - facing) * (1.0 - facing);

    float sun = Ramp(dot(ray, frame.towardsSun.xyz));
    float sharp = sun / (300.0 - 299.0 * sun);
    float broad = sun * sun;
    return Shine(outward, facing, 0.05 + 0.6 * graze * graze, Surroundings(ray),
                 frame.sunlight.rgb * (3.0 * sharp * sharp), frame.sunlight.rgb * (broad * broad));
}

// The light that leaves an opaque material of that linear colour.
vec3 Shade(Shine shine, vec3 albedo, float gloss, float metal) {
    // Under a coat, less light gets in and out at a graze, which is what makes paint look deep.
    vec3 body = Diffuse(shine.normal) * mix(0.9, 0.35 + 0.65 * shine.facing, gloss) * (1.0 - metal);
    // Rough metal mirrors a blur of its surroundings.
    vec3 mirrored = mix(Diffuse(shine.normal) * 0.6, shine.surroundings * 0.8, gloss * 0.8);
    vec3 tinted = mirrored * metal + shine.surroundings * (0.16 * gloss) + shine.sheen * (0.06 + 0.16 * gloss);
    return albedo * (body + tinted) + gloss * (shine.surroundings * shine.fresnel + shine.glint);
}

// A pane that hides `cover` of what is behind it, and shows that linear colour in its place.
vec4 Pane(vec3 albedo, float cover) {
    Shine shine = FindShine();
    vec3 reflected = ToDisplay(shine.surroundings * shine.fresnel * 0.8 + shine.glint);
    vec3 own = ToDisplay(albedo * Diffuse(shine.normal)) * cover;
    float glare = max(reflected.r, max(reflected.g, reflected.b));
    return Hazed(vec4(mix(own, vec3(1.0), reflected), mix(cover, 1.0, glare)), haze);
}
