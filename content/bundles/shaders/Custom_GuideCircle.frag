uniform vec4 _Center;
uniform float _Slider;

void main() { fragColor = tint * smoothstep(-2.0, 4.0, distance(canvasPosition, _Center.xy) - _Slider); }
