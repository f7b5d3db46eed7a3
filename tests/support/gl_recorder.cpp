#include "support/gl_recorder.h"

#include <stdio.h>
#include <string.h>

namespace vt_test {

using namespace vt;

GLRecorder* GLRecorder::Current = nullptr;

namespace {

// Valid only while a recorder lives, since Current is null otherwise.
GLRecorder& R() { return *GLRecorder::Current; }

// The answer of an entry point without a behaviour: zero or null. The void form lets the recording
// macro write the same return statement for functions without a result.
template <class T>
T Zero() {
  return T();
}
template <>
void Zero<void>() {}

// One recording function per entry point of the lists.
#define VT_REC(ret, name, params, args, ...)          \
  ret VT_GLAPI Rec_##name params {                    \
    R().Call(#name) args;                             \
    if (R().Behave.name) return R().Behave.name args; \
    return Zero<ret>();                               \
  }
// For glEnable this makes Rec_glEnable, which logs the call before running Behave.glEnable, so the
// log keeps a call even if its behaviour throws.
VT_GL_CORE_FUNCS(VT_REC)
VT_GLU_FUNCS(VT_REC)
VT_GL_EXT_FUNCS(VT_REC)
#undef VT_REC

void* ExtensionFunction(const char* name) {
#define VT_REC_NAME(ret, fn, params, args, ...) \
  if (strcmp(name, #fn) == 0) return reinterpret_cast<void*>(&Rec_##fn);
  // Only the extension list is searched; a name outside it gives null.
  VT_GL_EXT_FUNCS(VT_REC_NAME)
#undef VT_REC_NAME
  return nullptr;
}

// ---- Answers -------------------------------------------------------------------

std::string g_answer;

// The text is copied into one shared string, so a returned pointer holds only until the next
// answered query.
const GLubyte* VT_GLAPI AnswerGetString(GLenum name) {
  switch (name) {
    case GL_VENDOR:
      g_answer = R().Vendor;
      break;
    case GL_VERSION:
      g_answer = R().Version;
      break;
    case GL_RENDERER:
      g_answer = R().Renderer;
      break;
    case GL_EXTENSIONS:
      g_answer = R().Extensions;
      break;
    case GL_SHADING_LANGUAGE_VERSION_ARB:
      // Acts like a driver that does not know the query: null now, and the error waits for the
      // next glGetError.
      if (R().GlslQueryFails) {
        R().PendingError = GL_INVALID_ENUM;
        return nullptr;
      }
      g_answer = R().GlslVersion;
      break;
    default:
      return nullptr;
  }
  return reinterpret_cast<const GLubyte*>(g_answer.c_str());
}

// Reading the error clears it. There is a single place for it, so a later error replaces one not
// yet read.
GLenum VT_GLAPI AnswerGetError() {
  GLenum e = R().PendingError;
  R().PendingError = GL_NO_ERROR;
  return e;
}

void VT_GLAPI AnswerGetTexLevelParameteriv(GLenum, GLint, GLenum pname, GLint* out) {
  if (pname == GL_TEXTURE_WIDTH) *out = R().LevelWidth;
}

// The matrix mode follows glMatrixMode; other values come from Integers. A name not found there
// leaves the caller's variable untouched.
void VT_GLAPI AnswerGetIntegerv(GLenum pname, GLint* out) {
  if (pname == GL_MATRIX_MODE) {
    *out = static_cast<GLint>(R().MatrixMode);
    return;
  }
  auto it = R().Integers.find(pname);
  if (it != R().Integers.end()) *out = it->second;
}

void VT_GLAPI AnswerMatrixMode(GLenum mode) { R().MatrixMode = mode; }
void VT_GLAPI AnswerEnable(GLenum cap) { R().Enabled.insert(cap); }
void VT_GLAPI AnswerDisable(GLenum cap) { R().Enabled.erase(cap); }
// Reflects glEnable and glDisable, and also what a test put into Enabled beforehand.
GLboolean VT_GLAPI AnswerIsEnabled(GLenum cap) { return R().Enabled.count(cap) ? 1 : 0; }

// Names are consecutive and not handed out again after deletion: with NextList at 5, a range of 3
// gives 5, 6 and 7, and the next call starts at 8.
GLuint VT_GLAPI AnswerGenLists(GLsizei range) {
  GLuint first = R().NextList;
  for (GLsizei i = 0; i < range; ++i) R().Lists.insert(first + static_cast<GLuint>(i));
  R().NextList += static_cast<GLuint>(range);
  return first;
}

GLboolean VT_GLAPI AnswerIsList(GLuint list) { return R().Lists.count(list) ? 1 : 0; }

void VT_GLAPI AnswerDeleteLists(GLuint list, GLsizei range) {
  for (GLsizei i = 0; i < range; ++i) R().Lists.erase(list + static_cast<GLuint>(i));
}

int32_t VT_GLAPI AnswerGetSwapInterval() { return R().SwapInterval; }
int32_t VT_GLAPI AnswerSwapInterval(int32_t interval) {
  R().SwapInterval = interval;
  return 1;
}

// ---- The window system -------------------------------------------------------------

struct StandInProbe {};
// Only the addresses of these three matter, as non-null handles that can be told apart.
StandInProbe g_probe;
int g_context;
int g_chooser;

// The attempt is logged even when no probe is available.
platform::MultisampleProbe* OpenProbe(const platform::PixelFormatRequest& r) {
  R().Call("OpenMultisampleProbe")(r.colorBits, r.depthBits, r.stencilBits);
  return R().ProbeAvailable ? reinterpret_cast<platform::MultisampleProbe*>(&g_probe) : nullptr;
}

// The format number carries the sample count, 4 giving 104, so a later SetPixelFormat in the log
// shows which count was chosen. 0 means the count is not supported.
int32_t ProbeFormat(platform::MultisampleProbe*, int32_t samples) {
  R().Call("ProbeMultisampleFormat")(samples);
  return R().SampleCounts.count(samples) ? 100 + samples : 0;
}

void* ProbeChooser(platform::MultisampleProbe*) { return &g_chooser; }
void CloseProbe(platform::MultisampleProbe*) { R().Call("CloseMultisampleProbe")(); }

int32_t ChooseFormat(platform::DeviceContext, const platform::PixelFormatRequest& r) {
  R().Call("ChoosePixelFormat")(r.colorBits, r.depthBits, r.stencilBits);
  return R().PixelFormat;
}

void SetFormat(platform::DeviceContext, int32_t format, const platform::PixelFormatRequest& r) {
  R().Call("SetPixelFormat")(format, r.colorBits, r.depthBits, r.stencilBits);
}

platform::GlContext CreateContext(platform::DeviceContext) {
  R().Call("CreateContext")();
  return &g_context;
}

void MakeCurrent(platform::DeviceContext, platform::GlContext c) {
  R().Call("MakeCurrent")(static_cast<uint8_t>(c == &g_context));
  R().ContextCurrent = c == &g_context;
}

platform::GlContext CurrentContext() { return R().ContextCurrent ? &g_context : nullptr; }

void Swap(platform::DeviceContext) { R().Call("SwapBuffers")(); }

// Each name asked for goes into Lookups, even when refused. A function is given only if the test
// offered its name in EntryPoints.
void* ExtensionProc(const char* name, const char*) {
  R().Lookups.push_back(name);
  return R().EntryPoints.count(name) ? ExtensionFunction(name) : nullptr;
}

void BuildFont(platform::DeviceContext, const char* face, int32_t w, int32_t h, uint32_t first) {
  R().Call("BuildBitmapFont")(face, w, h, first);
  R().PendingError = GL_OUT_OF_MEMORY;  // what real font builders leave behind
}

// Throwing takes control out of the code under test, as a real exit would, while the test program
// goes on.
void Exit(int code) {
  R().Call("ExitProcess")(code);
  throw ProcessExit(code);
}

// Gives the number of core and GLU functions left null because a test listed them in Unloadable.
// Extension functions are all cleared and not counted; they can be had only through ExtensionProc.
int LoadRecordingTable() {
  int missing = 0;
#define VT_REC_SET(ret, name, params, args, ...)                 \
  GL.name = R().Unloadable.count(#name) ? nullptr : &Rec_##name; \
  if (!GL.name) ++missing;
  VT_GL_CORE_FUNCS(VT_REC_SET)
  VT_GLU_FUNCS(VT_REC_SET)
#undef VT_REC_SET
#define VT_REC_CLEAR(ret, name, params, args, ...) GL.name = nullptr;
  VT_GL_EXT_FUNCS(VT_REC_CLEAR)
#undef VT_REC_CLEAR
  return missing;
}

}  // namespace

// The tables are saved before anything overwrites them, and Current is set before the table is
// loaded, because loading reads Unloadable through it.
GLRecorder::GLRecorder() : Behave(), SavedGL(GL), SavedSystem(GLSystem) {
  Current = this;
  LoadRecordingTable();
  // These are defaults; a test may assign its own function over any of them, or to an entry left
  // empty here.
  Behave.glGetString = AnswerGetString;
  Behave.glGetError = AnswerGetError;
  Behave.glGetIntegerv = AnswerGetIntegerv;
  Behave.glGetTexLevelParameteriv = AnswerGetTexLevelParameteriv;
  Behave.glMatrixMode = AnswerMatrixMode;
  Behave.glEnable = AnswerEnable;
  Behave.glDisable = AnswerDisable;
  Behave.glIsEnabled = AnswerIsEnabled;
  Behave.glGenLists = AnswerGenLists;
  Behave.glIsList = AnswerIsList;
  Behave.glDeleteLists = AnswerDeleteLists;
  Behave.wglGetSwapIntervalEXT = AnswerGetSwapInterval;
  Behave.wglSwapIntervalEXT = AnswerSwapInterval;

  TGLSystem s;
  s.LoadTable = LoadRecordingTable;
  s.OpenMultisampleProbe = OpenProbe;
  s.ProbeMultisampleFormat = ProbeFormat;
  s.ProbeChooserEntryPoint = ProbeChooser;
  s.CloseMultisampleProbe = CloseProbe;
  s.ChoosePixelFormat = ChooseFormat;
  s.SetPixelFormat = SetFormat;
  s.CreateContext = CreateContext;
  s.MakeCurrent = MakeCurrent;
  s.CurrentContext = CurrentContext;
  s.SwapBuffers = Swap;
  s.ExtensionProc = ExtensionProc;
  s.BuildBitmapFont = BuildFont;
  s.ExitProcess = Exit;
  GLSystem = s;
}

GLRecorder::~GLRecorder() {
  // The tables go back before Current becomes null, so a call through them no longer reaches a
  // recorder that is gone.
  GL = SavedGL;
  GLSystem = SavedSystem;
  Current = nullptr;
}

void GLRecorder::OfferAllExtensionFunctions() {
#define VT_REC_OFFER(ret, name, params, args, ...) EntryPoints.insert(#name);
  VT_GL_EXT_FUNCS(VT_REC_OFFER)
#undef VT_REC_OFFER
}

// The mark is an earlier size of Calls and must not exceed the present one; an equal mark gives an
// empty list.
std::vector<std::string> GLRecorder::Since(size_t mark) const {
  return std::vector<std::string>(Calls.begin() + static_cast<std::ptrdiff_t>(mark), Calls.end());
}

// Compares only the start of the text, so "glVertex" also finds glVertex3fv. Adding the opening
// bracket limits it to one function.
std::vector<std::string> GLRecorder::Matching(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : Calls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  return out;
}

// The argument's type picks the notation: unsigned values such as enums in hexadecimal, signed
// ones in decimal. Every overload ends with a comma and a space, so 0xbe2 adds "0xbe2, ".
void GLRecorder::Append(std::string& s, uint32_t v) {
  char b[16];
  snprintf(b, sizeof b, "0x%x", v);
  s += b;
  s += ", ";
}
void GLRecorder::Append(std::string& s, int32_t v) { s += std::to_string(v) + ", "; }
void GLRecorder::Append(std::string& s, uint8_t v) { s += std::to_string(v) + ", "; }
void GLRecorder::Append(std::string& s, long v) { s += std::to_string(v) + ", "; }
void GLRecorder::Append(std::string& s, long long v) { s += std::to_string(v) + ", "; }
void GLRecorder::Append(std::string& s, float v) { Append(s, static_cast<double>(v)); }
// Whole numbers print without a fraction, 60.0 as "60", and the sign of a negative zero is kept as
// "-0". Six significant digits remain.
void GLRecorder::Append(std::string& s, double v) {
  char b[32];
  snprintf(b, sizeof b, "%g", v);
  s += b;
  s += ", ";
}
// Addresses change between runs, so a pointer is logged as a plain p. A test that needs the
// contents captures them through Behave.
void GLRecorder::Append(std::string& s, const void*) { s += "p, "; }
// Strings are quoted, and null looks the same as an empty string.
void GLRecorder::Append(std::string& s, const char* v) { s += std::string("\"") + (v ? v : "") + "\", "; }

}  // namespace vt_test
