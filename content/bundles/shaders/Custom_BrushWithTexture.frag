// Rubs the picture away under each stamp of a brush. A stamp is (least u, greatest u, least v, greatest v).
uniform sampler2D _BrushTex;
uniform vec4 _BrushBounds[20];

void main() {
  fragColor = texture(_MainTex, uv);
  for (int i = 0; i < 20 && _BrushBounds[i] != vec4(0); ++i) {
    vec2 inBrush = (uv - _BrushBounds[i].xz) / (_BrushBounds[i].yw - _BrushBounds[i].xz);
    if (inBrush == clamp(inBrush, 0.0, 1.0)) fragColor *= 1.0 - textureLod(_BrushTex, inBrush, 0.0).a;
  }
}
