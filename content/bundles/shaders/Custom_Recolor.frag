// Paints the picture's shape in one colour.
uniform vec4 _Color;

void main() { fragColor = vec4(_Color.rgb, 1.0) * _Color.a * texture(_MainTex, uv).a * tint; }
