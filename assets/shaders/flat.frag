#version 300 es
precision highp float;

// Software rasterisers run this for every pixel of every panel: keep it trivial. Alpha is premultiplied.
uniform sampler2D picture;

in vec2 uv;
in vec4 color;

out vec4 result;

void main() {
    // Less than half a step of noise either way hides the bands of a gradient and leaves flat colours exact.
    float noise = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
    result = texture(picture, uv) * color + noise * (0.9 / 255.0);
}
