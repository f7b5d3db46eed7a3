// The pool's surface: the vertices ride two crossing swells, and the
// fragment shader gets the surface's position in the pool.
uniform float Time;
varying vec2 Surface;
varying float Swell;

void main() {
  vec4 p = gl_Vertex;
  Swell = sin(p.x * 3.0 + Time * 2.1) * cos(p.z * 2.5 - Time * 1.7);
  p.y += 0.03 * Swell;
  Surface = p.xz;
  gl_Position = gl_ModelViewProjectionMatrix * p;
}
