// One pass of a Gaussian blur. `_Direction` is the step between its nine samples, in pixels; blur across, then down.
uniform vec2 _Direction;

void main() {
  const float weights[5] = float[](70.0, 56.0, 28.0, 8.0, 1.0);
  vec2 stride = _Direction / vec2(textureSize(_MainTex, 0));
  vec4 sum = vec4(0);
  for (int i = -4; i <= 4; ++i) sum += texture(_MainTex, uv + float(i) * stride) * weights[abs(i)];
  fragColor = sum / 256.0 * tint;
}
