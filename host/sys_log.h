// TLog: one fixed-column line per call to "SysLog.log" in the working directory.
#ifndef VT_HOST_SYS_LOG_H
#define VT_HOST_SYS_LOG_H

#include <string>

#include "core/interfaced.h"
#include "vortaine/log.h"

namespace vt {

extern const char kLogFileName[];

// Creates "SysLog.log" or cuts it to zero length (done once at library load).
void TruncateLogFile();

class TLog final : public TInterfacedObject<ILog> {
 public:
  TLog() = default;

  void VT_CALL Print(PText text) override;
  void VT_CALL PrintTag(PText tag, PText text) override;
  void VT_CALL PrintStatus(PText tag, PText text, PText status) override;
  void VT_CALL ShowMessage(PText text) override;
  void VT_CALL TimerOn() override;
  void VT_CALL TimerOff() override;

  // The engine's own callers pass texts and literals directly.
  void Print(const TText& text) { Print(text.Handle()); }
  void PrintTag(const TText& tag, const TText& text) { PrintTag(tag.Handle(), text.Handle()); }
  void PrintStatus(const TText& tag, const TText& text, const TText& status) {
    PrintStatus(tag.Handle(), text.Handle(), status.Handle());
  }

 protected:
  // The closing banner ends the log. The engine's own log object stays in
  // memory afterwards: managers released after it still write their last
  // lines through it (after the banner, with the time column the log had)
  // instead of through a freed object.
  void LastReleased() override;

 private:
  void WriteLine(const std::string& body);

  bool TimerEnabled = false;
  int32_t LastTime = 0;
};

// Every manager's tag, in the engine's creation order.
enum class TLogTag {
  Engine,
  Window,
  Input,
  FileSystem,
  OpenGL,
  Texture1D,
  Texture2D,
  Texture3D,
  TextureCompressed,
  TextureQube,
  Model,
  VertexBufferObject,
  FrameBufferObject,
  VertexFragmentProgram,
  ParticleSystem,
  Occlusion,
  Math,
  Camera,
  OpenAL,
};

// "ENG", "WND", ...: the text the log shows in the tag column.
const char* TagText(TLogTag tag);

// Lines of the engine's log (g.Log) under a manager's tag. Nothing is
// written while there is no log: a manager made alone by a test, or one
// released after the log went.
void LogText(TLogTag tag, const TText& text);
void LogStatus(TLogTag tag, const TText& text, const TText& status);
// "--==INIT==--" when a manager is created, "--==FREE==--" when it goes.
void LogInit(TLogTag tag);
void LogFree(TLogTag tag);

// Makes log the engine's log, g.Log. The previous engine's log, kept in
// memory after its last holder let go (see LastReleased), goes now: nothing
// can write through it any more.
void SetEngineLog(TLog* log);

// Fill rule of the log's columns: dashes in front up to the width, never cut.
std::string FillText(const std::string& text, size_t width);

}  // namespace vt

#endif
