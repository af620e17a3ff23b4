// The mean of five by five pixels.
void main() {
  vec2 pixel = 1.0 / vec2(textureSize(_MainTex, 0));
  vec4 sum = vec4(0);
  for (int y = -2; y <= 2; ++y) {
    for (int x = -2; x <= 2; ++x) sum += texture(_MainTex, uv + vec2(x, y) * pixel);
  }
  fragColor = sum / 25.0 * tint;
}
