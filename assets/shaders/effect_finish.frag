#version 300 es
precision highp float;

// The view stretched over the window with the camera's effects.
uniform sampler2D picture;
#ifdef BLUR
uniform sampler2D blurPicture;  // The view blurred, in place of the picture.
#endif

in vec2 uv;

out vec4 result;

#include "common/finish.glsl"

void main() {
#ifdef BLUR
    vec3 color = textureLod(blurPicture, uv, 0.0).rgb;
#elif defined(EXACT)
    // Without a GPU, a lookup without filtering costs a good deal less.
    vec3 color = texelFetch(picture, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 color = textureLod(picture, uv, 0.0).rgb;
#endif
    result = vec4(Finish(color, uv), 1.0);
}
