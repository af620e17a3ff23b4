// Draws a picture as it is, or mirrored from left to right.
uniform sampler2D _BlendTex;
uniform float _FlipX;

void main() { fragColor = texture(_BlendTex, vec2(mix(uv.x, 1.0 - uv.x, _FlipX), uv.y)) * tint; }
