// Raises the picture's alpha to a power, which hardens or softens its edges. Left unset, it changes nothing.
uniform float _Power;

void main() {
  vec4 color = texture(_MainTex, uv);
  fragColor = color.a > 0.0 && _Power > 0.0 ? color * pow(color.a, _Power - 1.0) * tint : color * tint;
}
