uniform vec4 _Center;
uniform float _SliderX;
uniform float _SliderY;

void main() {
  vec2 halfSize = vec2(_SliderX, _SliderY);
  float rounding = min(28.0, min(halfSize.x, halfSize.y));
  float outside = length(max(abs(canvasPosition - _Center.xy) - halfSize + rounding, 0.0)) - rounding;
  fragColor = tint * smoothstep(0.0, 6.0, outside);
}
