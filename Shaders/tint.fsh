uniform vec4 tint;
varying float shade;
void main() { gl_FragColor = vec4(tint.rgb * shade, 1.0); }
