// The optional _MainTex, and the optional _Cutoff that drops whatever is less opaque.
#ifdef HAS_MainTex
uniform sampler2D _MainTex;
#endif
#ifdef HAS_Cutoff
uniform float _Cutoff;
#endif

vec4 MainTexel(vec2 at) {
    vec4 texel = vec4(1.0);
#ifdef HAS_MainTex
    texel = texture(_MainTex, at);
#endif
#ifdef HAS_Cutoff
    if (texel.a < _Cutoff) discard;
    texel /= max(texel.a, 1e-3);
#endif
    return texel;
}
