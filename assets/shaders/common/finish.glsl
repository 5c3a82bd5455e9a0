// The camera's effects on one pixel of the view, for every pass that draws the view into the window.
uniform sampler2D trailChange;  // How the earlier frames differ from this one, halved, about 128 / 255.
uniform sampler2D glowPicture;   // The view's brightest parts, blurred.
uniform float trailShare;
uniform vec2 grade;  // Contrast, then brightness, each from -1 to 1.

// More would turn the glow round a lamp into a haze over the scene.
const float kGlow = 2.4;

vec3 Finish(vec3 color, vec2 at) {
#ifdef TRAIL
    // Only the change from the earlier frames is blurred, so that what keeps its place in the view stays sharp.
    // Stored about a byte's value, so that no change comes back as none at all.
    vec3 change = (textureLod(trailChange, at, 0.0).rgb - 128.0 / 255.0) * 2.0;
    color = clamp(color + trailShare * change, 0.0, 1.0);
#endif
#ifdef BLOOM
    // Added less where it is bright already, so that white does not spread as a flat patch.
    color += kGlow * textureLod(glowPicture, at, 0.0).rgb * (1.0 - color);
#endif
#ifdef GRADE
    color = (color - 0.5) * (1.0 + grade.x) + 0.5;
    // Lifts or lowers the middle tones and leaves black and white.
    color += grade.y * 2.0 * clamp(color, 0.0, 1.0) * (1.0 - clamp(color, 0.0, 1.0));
#endif
    return color;
}
