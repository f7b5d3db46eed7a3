// A recording stand-in for the GL table and the window-system calls of the
// OpenGL device: every call is written down as text ("glClear(0x4000)",
// unsigned values in hex, signed in decimal, floats as %g, pointers as "p"),
// and the driver it plays is configurable: strings, extension entry points,
// limits, sample counts, the pixel format.
#ifndef VT_TESTS_GL_RECORDER_H
#define VT_TESTS_GL_RECORDER_H

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gl/gl_api.h"
#include "gl/gl_system.h"

namespace vt_test {

// What the stand-in's ExitProcess throws, so that a test sees the exit.
struct ProcessExit : std::runtime_error {
  explicit ProcessExit(int c) : std::runtime_error("process exit"), code(c) {}
  int code;
};

class GLRecorder {
 public:
  // Takes the place of GL and GLSystem until destroyed.
  GLRecorder();
  ~GLRecorder();
  GLRecorder(const GLRecorder&) = delete;
  GLRecorder& operator=(const GLRecorder&) = delete;

  static GLRecorder* Current;

  // ---- The driver played --------------------------------------------------
  std::string Vendor = "Stand-in Vendor";
  std::string Version = "1.5 Stand-in";
  std::string Renderer = "Stand-in Renderer";
  std::string Extensions;
  std::string GlslVersion = "1.10";
  bool GlslQueryFails = false;        // the version query raises GL_INVALID_ENUM
  std::set<std::string> EntryPoints;  // the extension functions the lookup answers
  std::set<std::string> Unloadable;   // required functions the GL and GLU libraries lack
  std::map<GLenum, GLint> Integers = {{vt::GL_MAX_RENDERBUFFER_SIZE_EXT, 4096}};  // glGetIntegerv answers
  GLint LevelWidth = 1;            // glGetTexLevelParameteriv's GL_TEXTURE_WIDTH: 0 for a refused level
  bool ProbeAvailable = true;      // the multisample probe can be opened
  std::set<int32_t> SampleCounts;  // counts for which a multisampled format exists
  int32_t PixelFormat = 7;         // ChoosePixelFormat's answer
  int32_t SwapInterval = 0;        // what wglGetSwapIntervalEXT reports

  // Every entry point of one list's group, the way a full driver offers them.
  void OfferAllExtensionFunctions();

  // ---- What was called ------------------------------------------------------
  std::vector<std::string> Calls;
  std::vector<std::string> Lookups;  // the extension functions asked for, in order
  // The calls recorded since a mark (Calls.size() taken earlier).
  std::vector<std::string> Since(size_t mark) const;
  // Only the calls whose text starts with the prefix.
  std::vector<std::string> Matching(const std::string& prefix) const;

  // ---- State the stand-in keeps to answer queries ------------------------------
  std::set<GLenum> Enabled;
  GLenum MatrixMode = vt::GL_MODELVIEW;
  GLuint NextList = 1;
  std::set<GLuint> Lists;
  GLenum PendingError = vt::GL_NO_ERROR;
  bool ContextCurrent = false;  // the device made its context current

  // Writes one call: used by the generated recording functions.
  struct Writer {
    GLRecorder* recorder;
    const char* name;
    template <class... A>
    void operator()(A... args) {
      std::string text = std::string(name) + "(";
      int unused[] = {0, (Append(text, args), 0)...};
      (void)unused;
      if (text.size() > 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.resize(text.size() - 2);
      recorder->Calls.push_back(text + ")");
    }
  };
  Writer Call(const char* name) { return Writer{this, name}; }
  static void Append(std::string& s, uint32_t v);
  static void Append(std::string& s, int32_t v);
  static void Append(std::string& s, uint8_t v);
  static void Append(std::string& s, float v);
  static void Append(std::string& s, double v);
  static void Append(std::string& s, const void* v);
  static void Append(std::string& s, const char* v);
  static void Append(std::string& s, long v);
  static void Append(std::string& s, long long v);

  // Hand-written answers for the functions that must answer something.
  vt::TGLTable Behave;

 private:
  vt::TGLTable SavedGL;
  vt::TGLSystem SavedSystem;
};

}  // namespace vt_test

#endif
