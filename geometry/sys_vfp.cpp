/*
 * Builds GLSL programs from shader files and sets their inputs, logging how each creation,
 * compilation and link went. Both load calls settle on a name and meet in LoadFromFiles, which
 * creates the program, compiles the two shaders and links them. Programs are listed by id and
 * name, and LinkProgram and FreeProgram accept listed ids alone. Uniform setters act on the
 * program GL has in use, so UseProgram must come before them. Each GL extension function is tested
 * before its call, so without GLSL the operations fail or do nothing.
 */
#include "geometry/sys_vfp.h"

#include <stddef.h>

#include "core/guarded.h"
#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "io/sys_filesys.h"
#include "vortaine/ref.h"

namespace vt {

namespace {

// Every shader-object entry point is tested on its own as well: a driver may
// lack one function of a group it offers.
bool Has(const void* entryPoint) { return GLCaps.HasGLSL && entryPoint != nullptr; }
// The cast lets the one helper test function pointers of every signature. The argument is the bare
// member name of GL.
#define VT_HAS(name) Has(reinterpret_cast<const void*>(GL.name))

void LogDone(const TText& text, bool done) {
  LogStatus(TLogTag::VertexFragmentProgram, text, done ? "Done" : "Failed");
}

// The whole shader file, zero-terminated: at most as many bytes as the
// stream says it holds, and only those it gave. False when the file is
// found nowhere or cannot be read.
bool ReadSource(const TText& fileName, std::vector<char>& source) {
  // The stream stays null when there is no file system, and the test below then reports failure.
  Ref<ICustomStream> stream;
  if (g.FileSystem) g.FileSystem->OpenFile(fileName, stream.Out());
  if (!stream || !stream->IsOpen()) return false;
  stream->Seek(0, 0);
  int32_t size = stream->GetSize();
  if (size < 0) return false;
  // The addition is done in size_t, so even the largest 32-bit size does not overflow. The extra
  // byte leaves room for the terminator, and an empty file becomes a lone zero byte.
  source.assign(static_cast<size_t>(size) + 1, '\0');
  int32_t got = size > 0 ? stream->Read(source.data(), size) : 0;
  if (got < 0) return false;
  // A short read cuts the buffer down: with size 10 and got 7 it keeps 8 bytes, the last being the
  // terminator. A count above size is held to size, so the resize never exceeds what was
  // allocated.
  source.resize(static_cast<size_t>(got < size ? got : size) + 1);
  source.back() = '\0';
  return true;
}

}  // namespace

// Cuts the first dot and the three characters after it, and keeps the rest: "water.vsh" gives
// "water", while "a.vsh.txt" gives "a.txt".
TText ProgramNameOfFile(const TText& vertexFile) {
  TText name = ExtractName(vertexFile);
  const char* chars = name.CStr();
  for (int32_t i = 0; i < name.Length(); ++i) {
    if (chars[i] != '.') continue;
    // Held to the end of the name for short extensions: in "x.c" the dot is at 1 and 1 + 4 passes
    // the length 3, so nothing is left to append and the result is "x".
    int32_t after = i + 4 < name.Length() ? i + 4 : name.Length();
    return TText(chars, i) + TText(chars + after, name.Length() - after);
  }
  return name;
}

// ---- Life --------------------------------------------------------------------------

TVertexFragmentProgram::TVertexFragmentProgram() { LogInit(TLogTag::VertexFragmentProgram); }

TVertexFragmentProgram::~TVertexFragmentProgram() {
  for (const TShaderProgramRec& r : Programs)
    if (VT_HAS(glDeleteObjectARB)) GL.glDeleteObjectARB(r.ID);
  Programs.clear();
  // Another manager may have been registered since, and its entry must stay.
  if (g.VertexFragmentProgram == this) g.VertexFragmentProgram = nullptr;
  LogFree(TLogTag::VertexFragmentProgram);
}

// ---- The program list ------------------------------------------------------------------

uint32_t VT_CALL TVertexFragmentProgram::CreateProgram(PText name) {
  // The GL test comes first, so without GLSL no record is added. The record goes in with id 0
  // before the GL object exists, so a failed append leaves no program object without an owner.
  if (!VT_HAS(glCreateProgramObjectARB) || !AddRecord(Programs, TShaderProgramRec{0, TText::Share(name)})) {
    LogDone("Program ID: 0", false);
    return 0;
  }
  uint32_t id = GL.glCreateProgramObjectARB();
  Programs.back().ID = id;
  LogDone("Program ID: " + IntToText(static_cast<int32_t>(id)), true);
  return id;
}

// Returns -1, not 0, when no program has the name.
int32_t VT_CALL TVertexFragmentProgram::FindProgram(PText handle) {
  return IDNamed(Programs, TText::Share(handle), int32_t{-1});
}

// Ids that are not in the list are ignored. The record is removed even when GL offers no delete
// function.
void VT_CALL TVertexFragmentProgram::FreeProgram(uint32_t program) {
  int32_t i = IndexOfID(Programs, program);
  if (i < 0) return;
  if (VT_HAS(glDeleteObjectARB)) GL.glDeleteObjectARB(program);
  RemoveRecordAt(Programs, static_cast<size_t>(i));
}

// ---- Shaders and linking ---------------------------------------------------------------

uint32_t VT_CALL TVertexFragmentProgram::CompileShader(PText fileHandle, uint8_t kind) {
  TText fileName = TText::Share(fileHandle);
  TText quoted = "\"" + ExtractName(fileName) + "\"";
  // An unknown kind is refused before any GL object is made or file opened.
  if (kind != SHADER_VERTEX && kind != SHADER_FRAGMENT) {
    LogDone("Shader kind " + IntToText(kind) + ": " + quoted, false);
    return 0;
  }
  TText text = TText(kind == SHADER_VERTEX ? "Vertex shader: " : "Fragment shader: ") + quoted;
  if (!VT_HAS(glCreateShaderObjectARB) || !VT_HAS(glShaderSourceARB) || !VT_HAS(glCompileShaderARB) ||
      !VT_HAS(glGetObjectParameterivARB)) {
    LogDone(text, false);
    return 0;
  }
  // Must outlive the glShaderSourceARB call below, which copies the text. After that the vector
  // may go.
  std::vector<char> source;
  // The read allocates memory, so it runs inside Guarded with false as the fallback: an exception
  // counts as an unreadable file.
  bool readable = Guarded(false, [&] { return ReadSource(fileName, source); });
  uint32_t shader = GL.glCreateShaderObjectARB(kind == SHADER_VERTEX ? GL_VERTEX_SHADER_ARB : GL_FRAGMENT_SHADER_ARB);
  // A file that cannot be read leaves the shader without source: it does
  // not compile, and the program it is linked into does not link.
  GLint compiled = 0;
  if (readable) {
    const GLcharARB* text0 = source.data();
    // Null lengths tell GL that the string ends at its first zero byte, which is why ReadSource
    // terminates it.
    GL.glShaderSourceARB(shader, 1, &text0, nullptr);
    GL.glCompileShaderARB(shader);
    GL.glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
  }
  if (compiled)
    LogDone(text + " ID: " + IntToText(static_cast<int32_t>(shader)), true);
  else
    LogDone(text, false);
  // The id is returned even when compilation failed, so a nonzero result does not mean the shader
  // is usable; the log tells. LinkProgram later deletes the object.
  return shader;
}

// Links the two shaders into a listed program and gives them up: after a link attempt their ids
// should not be used again. A failed link shows only in the log, and the program stays in the
// list.
void VT_CALL TVertexFragmentProgram::LinkProgram(uint32_t program, uint32_t vertexShader, uint32_t fragmentShader) {
  if (IndexOfID(Programs, program) < 0) return;
  if (!VT_HAS(glAttachObjectARB) || !VT_HAS(glLinkProgramARB) || !VT_HAS(glGetObjectParameterivARB)) return;
  // 0 is no shader object: it is neither attached nor deleted.
  if (vertexShader) GL.glAttachObjectARB(program, vertexShader);
  if (fragmentShader) GL.glAttachObjectARB(program, fragmentShader);
  GL.glLinkProgramARB(program);
  GLint linked = 0;
  GL.glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
  LogDone("Program ID: " + IntToText(static_cast<int32_t>(program)) + " link", linked != 0);
  // GL keeps a deleted shader alive while it is attached, so deleting here only ties its life to
  // the program's, whether or not the link worked.
  if (VT_HAS(glDeleteObjectARB)) {
    if (vertexShader) GL.glDeleteObjectARB(vertexShader);
    if (fragmentShader) GL.glDeleteObjectARB(fragmentShader);
  }
}

// Creates the program first, so that nothing is compiled when there is none to link into. The id
// returned says that the program exists, not that it linked: a missing file still gives a nonzero
// id.
uint32_t TVertexFragmentProgram::LoadFromFiles(const TText& vertexFile, const TText& fragmentFile, const TText& name) {
  uint32_t program = CreateProgram(name);
  if (!program) return 0;
  uint32_t fragment = CompileShader(fragmentFile, SHADER_FRAGMENT);
  uint32_t vertex = CompileShader(vertexFile, SHADER_VERTEX);
  // LinkProgram takes the vertex shader first, the reverse of the order of compilation above.
  LinkProgram(program, vertex, fragment);
  return program;
}

uint32_t VT_CALL TVertexFragmentProgram::LoadProgram(PText baseHandle, PText nameHandle) {
  TText base = TText::Share(baseHandle), name = TText::Share(nameHandle);
  // The base has no extension to cut, so its extracted name is used whole, unlike in
  // LoadProgramFiles.
  if (name.Empty()) name = ExtractName(base);
  return LoadFromFiles(base + ".vsh", base + ".fsh", name);
}

uint32_t VT_CALL TVertexFragmentProgram::LoadProgramFiles(PText vertexHandle, PText fragmentHandle, PText nameHandle) {
  TText vertexFile = TText::Share(vertexHandle), name = TText::Share(nameHandle);
  if (name.Empty()) name = ProgramNameOfFile(vertexFile);
  return LoadFromFiles(vertexFile, TText::Share(fragmentHandle), name);
}

// ---- Locations and values ---------------------------------------------------------------

int32_t VT_CALL TVertexFragmentProgram::GetUniformLocation(uint32_t program, const char* uniformName) {
  // A null name, missing GLSL support and a name the program does not use all give -1. GL knows
  // locations only once the program has linked, so ask after LinkProgram.
  if (!uniformName || !VT_HAS(glGetUniformLocationARB)) return -1;
  return GL.glGetUniformLocationARB(program, uniformName);
}

int32_t VT_CALL TVertexFragmentProgram::GetAttribLocation(uint32_t program, const char* attribName) {
  if (!attribName || !VT_HAS(glGetAttribLocationARB)) return -1;
  return GL.glGetAttribLocationARB(program, attribName);
}

// Uniform location -1 goes on to GL, which ignores it.
void VT_CALL TVertexFragmentProgram::SetUniform1f(uint32_t program, const char* name, float x) {
  // Looks the location up by name on every call. For values set often, keep the result of
  // GetUniformLocation and call the At form.
  SetUniform1fAt(program, GetUniformLocation(program, name), x);
}
void VT_CALL TVertexFragmentProgram::SetUniform2f(uint32_t program, const char* name, float x, float y) {
  SetUniform2fAt(program, GetUniformLocation(program, name), x, y);
}
void VT_CALL TVertexFragmentProgram::SetUniform3f(uint32_t program, const char* name, float x, float y, float z) {
  SetUniform3fAt(program, GetUniformLocation(program, name), x, y, z);
}
void VT_CALL TVertexFragmentProgram::SetUniform4f(uint32_t program, const char* name, float x, float y, float z,
                                                  float w) {
  SetUniform4fAt(program, GetUniformLocation(program, name), x, y, z, w);
}
void VT_CALL TVertexFragmentProgram::SetUniform1i(uint32_t program, const char* name, int32_t value) {
  // Sampler uniforms are set through this call too: GL takes their texture unit number as an
  // integer.
  SetUniform1iAt(program, GetUniformLocation(program, name), value);
}

// The program argument is unused here and in the other At setters: GL writes to the program in
// use. A location taken from one program must not be set while another is in use.
void VT_CALL TVertexFragmentProgram::SetUniform1fAt(uint32_t, int32_t location, float x) {
  if (VT_HAS(glUniform1fARB)) GL.glUniform1fARB(location, x);
}
void VT_CALL TVertexFragmentProgram::SetUniform2fAt(uint32_t, int32_t location, float x, float y) {
  if (VT_HAS(glUniform2fARB)) GL.glUniform2fARB(location, x, y);
}
void VT_CALL TVertexFragmentProgram::SetUniform3fAt(uint32_t, int32_t location, float x, float y, float z) {
  if (VT_HAS(glUniform3fARB)) GL.glUniform3fARB(location, x, y, z);
}
void VT_CALL TVertexFragmentProgram::SetUniform4fAt(uint32_t, int32_t location, float x, float y, float z, float w) {
  if (VT_HAS(glUniform4fARB)) GL.glUniform4fARB(location, x, y, z, w);
}
void VT_CALL TVertexFragmentProgram::SetUniform1iAt(uint32_t, int32_t location, int32_t value) {
  if (VT_HAS(glUniform1iARB)) GL.glUniform1iARB(location, value);
}

// An attribute index is unsigned: an unknown name (-1) sets nothing rather
// than leaving GL_INVALID_VALUE behind.
void VT_CALL TVertexFragmentProgram::SetAttrib1f(uint32_t program, const char* name, float x) {
  // Sets GL's current value for the attribute, which applies to vertices for which no array
  // supplies it. It belongs to the context and not to the program.
  SetAttrib1fAt(program, GetAttribLocation(program, name), x);
}
void VT_CALL TVertexFragmentProgram::SetAttrib2f(uint32_t program, const char* name, float x, float y) {
  SetAttrib2fAt(program, GetAttribLocation(program, name), x, y);
}
void VT_CALL TVertexFragmentProgram::SetAttrib3f(uint32_t program, const char* name, float x, float y, float z) {
  SetAttrib3fAt(program, GetAttribLocation(program, name), x, y, z);
}

void VT_CALL TVertexFragmentProgram::SetAttrib1fAt(uint32_t, int32_t location, float x) {
  // The sign test must come before the cast, which would turn -1 into 4294967295.
  if (location >= 0 && VT_HAS(glVertexAttrib1fARB)) GL.glVertexAttrib1fARB(static_cast<GLuint>(location), x);
}
void VT_CALL TVertexFragmentProgram::SetAttrib2fAt(uint32_t, int32_t location, float x, float y) {
  if (location >= 0 && VT_HAS(glVertexAttrib2fARB)) GL.glVertexAttrib2fARB(static_cast<GLuint>(location), x, y);
}
void VT_CALL TVertexFragmentProgram::SetAttrib3fAt(uint32_t, int32_t location, float x, float y, float z) {
  if (location >= 0 && VT_HAS(glVertexAttrib3fARB)) GL.glVertexAttrib3fARB(static_cast<GLuint>(location), x, y, z);
}

// The id is not looked up in the list. The program stays in use for later draws and uniform calls
// until another call replaces it.
void VT_CALL TVertexFragmentProgram::UseProgram(uint32_t program) {
  if (VT_HAS(glUseProgramObjectARB)) GL.glUseProgramObjectARB(program);
}

void VT_CALL TVertexFragmentProgram::UnuseProgram() {
  // Program 0 returns GL to its fixed-function pipeline.
  if (VT_HAS(glUseProgramObjectARB)) GL.glUseProgramObjectARB(0);
}

}  // namespace vt
