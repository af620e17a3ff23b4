uniform vec4 _Center1;
uniform vec4 _Center2;
uniform float _SliderX1;
uniform float _SliderY1;
uniform float _SliderX2;
uniform float _SliderY2;

// A hole without a height is a circle.
float Outside(vec4 center, float halfWidth, float halfHeight) {
  vec2 offset = abs(canvasPosition - center.xy);
  return halfHeight > 0.0 ? length(max(offset - vec2(halfWidth, halfHeight), 0.0)) : length(offset) - halfWidth;
}

void main() {
  float outside = min(Outside(_Center1, _SliderX1, _SliderY1), Outside(_Center2, _SliderX2, _SliderY2));
  fragColor = tint * smoothstep(0.0, 6.0, outside);
}
