// Ripples over deep water: three travelling waves summed into a brightness
// between the deep colour and the light glinting off the crests.
uniform float Time;
varying vec2 Surface;
varying float Swell;

void main() {
  float w = sin(Surface.x * 9.0 + Time * 3.0) + sin(Surface.y * 11.0 - Time * 2.3) +
            sin((Surface.x + Surface.y) * 6.0 + Time * 1.3);
  float k = clamp(0.5 + w / 6.0 + 0.15 * Swell, 0.0, 1.0);
  vec3 deep = vec3(0.02, 0.20, 0.42);
  vec3 crest = vec3(0.45, 0.85, 0.95);
  vec3 colour = mix(deep, crest, k * k);
  colour += vec3(0.9) * pow(k, 12.0);
  gl_FragColor = vec4(colour, 1.0);
}
