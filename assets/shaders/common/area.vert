// A rectangle of the target, drawn from no vertices as a strip of four.
uniform vec4 area;  // Two corners, as shares of the target.

out vec2 uv;

void main() {
    uv = mix(area.xy, area.zw, vec2(gl_VertexID & 1, gl_VertexID >> 1));
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
