attribute float brightness;
varying float shade;
void main() { shade = brightness; gl_Position = gl_Vertex; }
