// A sticker flashing red. It turns towards `_Color` as far as `_Weight`, from whatever colour it has, while each pixel
// keeps its lightness: a multiplied tint would turn blue brown, and a flat wash would drown the lines of the drawing.
uniform vec4 _Color;
uniform float _Weight;

void main() {
  vec4 color = texture(_MainTex, uv);
  const vec3 kLuma = vec3(0.3, 0.59, 0.11);
  // The colours are premultiplied, so the lightness is too, and the red stays within the pixel's alpha.
  vec3 red = _Color.rgb * dot(color.rgb, kLuma) / dot(_Color.rgb, kLuma);
  fragColor = vec4(mix(color.rgb, min(red, vec3(color.a)), _Weight), color.a) * tint;
}
