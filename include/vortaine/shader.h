// IVertexFragmentProgram: GLSL programs built from a vertex and a fragment
// shader file (".vsh", ".fsh", loose or packaged), with setters for uniforms
// and generic vertex attributes. Programs and shaders are OpenGL handles.
#ifndef VORTAINE_SHADER_H
#define VORTAINE_SHADER_H

#include "abi.h"
#include "text.h"

// Shader kinds of CompileShader.
const uint8_t SHADER_VERTEX = 0;
const uint8_t SHADER_FRAGMENT = 1;

// Uniform and attribute names are zero-terminated texts; file and program
// names are counted texts. The by-name setters look the location up in the
// program on every call and do not make the program current: call
// UseProgram first. An unknown name is location -1, which sets nothing.
struct IVertexFragmentProgram : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x0812E8A8, 0x2827, 0x4526, {0xAA, 0xFB, 0xCA, 0x47, 0xEA, 0x5A, 0xCE, 0x69}};
    return id;
  }
  // An empty program object, recorded under the name (names may repeat).
  virtual uint32_t VT_CALL CreateProgram(PText name) = 0;  // 3
  // The first program of that name (case-sensitive), or -1.
  virtual int32_t VT_CALL FindProgram(PText name) = 0;     // 4
  virtual void VT_CALL FreeProgram(uint32_t program) = 0;  // 5
  // A compiled shader of the kind; a shader that did not compile is handed
  // out all the same, and makes the link fail.
  virtual uint32_t VT_CALL CompileShader(PText fileName, uint8_t kind) = 0;  // 6
  // Attaches both shaders, links, and deletes the shaders (the program keeps them).
  virtual void VT_CALL LinkProgram(uint32_t program, uint32_t vertexShader, uint32_t fragmentShader) = 0;  // 7
  // BaseName + ".fsh" and BaseName + ".vsh"; an empty name names the program
  // after the base name without its directories.
  virtual uint32_t VT_CALL LoadProgram(PText baseName, PText name) = 0;  // 8
  // An empty name names the program after the vertex file, without its
  // directories and the four characters from its first dot.
  virtual uint32_t VT_CALL LoadProgramFiles(PText vertexFile, PText fragmentFile, PText name) = 0;       // 9
  virtual int32_t VT_CALL GetUniformLocation(uint32_t program, const char* uniformName) = 0;             // 10
  virtual int32_t VT_CALL GetAttribLocation(uint32_t program, const char* attribName) = 0;               // 11
  virtual void VT_CALL SetUniform1f(uint32_t program, const char* name, float x) = 0;                    // 12
  virtual void VT_CALL SetUniform2f(uint32_t program, const char* name, float x, float y) = 0;           // 13
  virtual void VT_CALL SetUniform3f(uint32_t program, const char* name, float x, float y, float z) = 0;  // 14
  virtual void VT_CALL SetUniform4f(uint32_t program, const char* name, float x, float y, float z,
                                    float w) = 0;                                            // 15
  virtual void VT_CALL SetUniform1i(uint32_t program, const char* name, int32_t value) = 0;  // 16
  // The program argument of the by-location setters is not used.
  virtual void VT_CALL SetUniform1fAt(uint32_t program, int32_t location, float x) = 0;                    // 17
  virtual void VT_CALL SetUniform2fAt(uint32_t program, int32_t location, float x, float y) = 0;           // 18
  virtual void VT_CALL SetUniform3fAt(uint32_t program, int32_t location, float x, float y, float z) = 0;  // 19
  virtual void VT_CALL SetUniform4fAt(uint32_t program, int32_t location, float x, float y, float z,
                                      float w) = 0;                                                       // 20
  virtual void VT_CALL SetUniform1iAt(uint32_t program, int32_t location, int32_t value) = 0;             // 21
  virtual void VT_CALL SetAttrib1f(uint32_t program, const char* name, float x) = 0;                      // 22
  virtual void VT_CALL SetAttrib2f(uint32_t program, const char* name, float x, float y) = 0;             // 23
  virtual void VT_CALL SetAttrib3f(uint32_t program, const char* name, float x, float y, float z) = 0;    // 24
  virtual void VT_CALL SetAttrib1fAt(uint32_t program, int32_t location, float x) = 0;                    // 25
  virtual void VT_CALL SetAttrib2fAt(uint32_t program, int32_t location, float x, float y) = 0;           // 26
  virtual void VT_CALL SetAttrib3fAt(uint32_t program, int32_t location, float x, float y, float z) = 0;  // 27
  virtual void VT_CALL UseProgram(uint32_t program) = 0;                                                  // 28
  // Back to the fixed-function pipeline.
  virtual void VT_CALL UnuseProgram() = 0;  // 29
};

#endif
