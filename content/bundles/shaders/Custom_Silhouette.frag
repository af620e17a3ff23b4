// A sticker's empty slot, and the pulse of a hint on a slot or on a tray sticker.
uniform float _EnableGrayscale;
uniform vec4 _MyColor;
uniform float _MyWeight;

void main() {
  vec4 color = texture(_MainTex, uv);
  // Pale and flat, with just enough of the drawing left to tell overlapping slots apart.
  float lightness = dot(color.rgb, vec3(0.3, 0.59, 0.11));
  vec3 gray = vec3(0.56, 0.54, 0.6) * color.a + 0.27 * lightness;
  vec3 rgb = mix(color.rgb, gray, _EnableGrayscale);
  fragColor = vec4(mix(rgb, _MyColor.rgb * color.a, _MyWeight), color.a) * tint;
}
