// Washes the picture with a colour, as strongly as that colour's alpha. Clear pixels stay clear, and white takes the
// colour too, which a plain sum would leave white.
uniform vec4 _Color;

void main() {
  vec4 color = texture(_MainTex, uv);
  fragColor = vec4(mix(color.rgb, _Color.rgb * color.a, _Color.a), color.a) * tint;
}
