// TVertexFragmentProgram: GLSL programs from shader files, kept in a named
// list, and thin setters for uniforms and generic vertex attributes. Shader
// objects are not recorded: they live from compilation to linking.
#ifndef VT_GEOMETRY_SYS_VFP_H
#define VT_GEOMETRY_SYS_VFP_H

#include <stdint.h>

#include <vector>

#include "core/interfaced.h"
#include "vortaine/shader.h"

namespace vt {

struct TShaderProgramRec {
  uint32_t ID;  // the GL program object
  TText Name;
};

class TVertexFragmentProgram final : public TInterfacedObject<IVertexFragmentProgram> {
 public:
  TVertexFragmentProgram();
  ~TVertexFragmentProgram() override;

  uint32_t VT_CALL CreateProgram(PText name) override;
  int32_t VT_CALL FindProgram(PText name) override;
  void VT_CALL FreeProgram(uint32_t program) override;
  uint32_t VT_CALL CompileShader(PText fileName, uint8_t kind) override;
  void VT_CALL LinkProgram(uint32_t program, uint32_t vertexShader, uint32_t fragmentShader) override;
  uint32_t VT_CALL LoadProgram(PText baseName, PText name) override;
  uint32_t VT_CALL LoadProgramFiles(PText vertexFile, PText fragmentFile, PText name) override;
  int32_t VT_CALL GetUniformLocation(uint32_t program, const char* uniformName) override;
  int32_t VT_CALL GetAttribLocation(uint32_t program, const char* attribName) override;
  void VT_CALL SetUniform1f(uint32_t program, const char* name, float x) override;
  void VT_CALL SetUniform2f(uint32_t program, const char* name, float x, float y) override;
  void VT_CALL SetUniform3f(uint32_t program, const char* name, float x, float y, float z) override;
  void VT_CALL SetUniform4f(uint32_t program, const char* name, float x, float y, float z, float w) override;
  void VT_CALL SetUniform1i(uint32_t program, const char* name, int32_t value) override;
  void VT_CALL SetUniform1fAt(uint32_t program, int32_t location, float x) override;
  void VT_CALL SetUniform2fAt(uint32_t program, int32_t location, float x, float y) override;
  void VT_CALL SetUniform3fAt(uint32_t program, int32_t location, float x, float y, float z) override;
  void VT_CALL SetUniform4fAt(uint32_t program, int32_t location, float x, float y, float z, float w) override;
  void VT_CALL SetUniform1iAt(uint32_t program, int32_t location, int32_t value) override;
  void VT_CALL SetAttrib1f(uint32_t program, const char* name, float x) override;
  void VT_CALL SetAttrib2f(uint32_t program, const char* name, float x, float y) override;
  void VT_CALL SetAttrib3f(uint32_t program, const char* name, float x, float y, float z) override;
  void VT_CALL SetAttrib1fAt(uint32_t program, int32_t location, float x) override;
  void VT_CALL SetAttrib2fAt(uint32_t program, int32_t location, float x, float y) override;
  void VT_CALL SetAttrib3fAt(uint32_t program, int32_t location, float x, float y, float z) override;
  void VT_CALL UseProgram(uint32_t program) override;
  void VT_CALL UnuseProgram() override;

  const std::vector<TShaderProgramRec>& Table() const { return Programs; }

 private:
  uint32_t LoadFromFiles(const TText& vertexFile, const TText& fragmentFile, const TText& name);

  std::vector<TShaderProgramRec> Programs;
};

// The program name LoadProgramFiles gives for an empty name: the vertex
// file's name without its directories and the four characters from its first
// dot (a name without a dot stays as it is).
TText ProgramNameOfFile(const TText& vertexFile);

}  // namespace vt

#endif
