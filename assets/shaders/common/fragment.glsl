#include "common/frame.glsl"

out vec4 result;  // With premultiplied alpha, as textures are.

// A displayed, premultiplied colour as seen through the vertex stage's Haze.
vec4 Hazed(vec4 color, vec4 haze) { return vec4(color.rgb * haze.a + haze.rgb * color.a, color.a); }

// Less than a step of noise, which hides the bands of a slow gradient.
float Dither() { return (fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5) / 255.0; }
