/*
 * Turns window messages into the state the rest of the engine reads: the size in DisplayMode, the
 * keys, buttons and mouse position in g.Input, and AppActive. A TWindow creates the native window,
 * fills DisplayMode from its argument or from Params.ini, and applies that record to the window
 * and the screen on request. Messages can arrive while the window is still being created, so the
 * handlers test g.Input before using it. Ending takes two calls, Hide and then
 * DestroyWindowAndClass; the destructor does neither.
 */
#include "host/sys_wnd.h"

#include <string.h>

#include "core/engine_calls.h"
#include "core/guarded.h"
#include "core/registry.h"
#include "host/sys_log.h"
#include "host/sys_utils.h"
#include "platform/music.h"

namespace vt {

// All zero until a TWindow constructor fills it; after that both the setters and the size message
// write it.
TDisplayMode DisplayMode = {};
const TDisplayMode DefaultDisplayMode = {640, 480, 16, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};

// A Frequency of -1 means that no refresh rate was chosen. Only the log text replaces it with a
// word; SwitchDisplayMode gets the -1 itself.
TText DisplayModeText(const TDisplayMode& mode) {
  TText frequency = mode.Frequency == -1 ? TText("AUTO_DETECT") : IntToText(mode.Frequency);
  return IntToText(mode.ResX) + "x" + IntToText(mode.ResY) + "x" + IntToText(mode.Bpp) + "x" + frequency + "x" +
         BoolToText(mode.Fullscreen != 0, false);
}

// ---- Window procedure ----------------------------------------------------

namespace {

uint32_t LowWord(intptr_t v) { return static_cast<uint32_t>(v) & 0xFFFF; }
uint32_t HighWord(intptr_t v) { return (static_cast<uint32_t>(v) >> 16) & 0xFFFF; }

// The host sees every message first; whatever it throws is discarded. Its
// parameters are pointer-sized on x64 Windows, so pointers arrive whole.
void CallMessageHook(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // On 64-bit Linux TMessageParam has 32 bits, so these casts keep the low half of each value.
  CallHost(reinterpret_cast<TMessageProc>(Procs[PROC_MESSAGE]), message, static_cast<TMessageParam>(wParam),
           static_cast<TMessageParam>(static_cast<uintptr_t>(lParam)));
}

// Keys has 256 entries, so a larger code is dropped here instead of writing past the array.
void SetKey(uintptr_t code, uint8_t down) {
  if (g.Input && code < 256) g.Input->Keys[code] = down;
}

// The pointer to member picks the field, so one null check on g.Input serves all three buttons.
void SetButton(TBool TInput::*button, TBool down) {
  if (g.Input) g.Input->*button = down;
}

// Restarts looping music when the sound manager's device reports that it
// has played to its end; lParam names the device.
void LoopMusic(platform::WindowHandle window, uintptr_t wParam, intptr_t lParam) {
  // Music that was stopped, replaced or failed also sends a notification; restarting on those
  // would bring back music the host had just ended.
  if (wParam != platform::kMciNotifySuccessful) return;
  MusicPlayedToEnd(window, static_cast<platform::MusicDevice>(lParam));
}

}  // namespace

// The hook's result is not used, so the host can watch a message but not keep it from the switch
// below. Messages handled completely return 0; the others return what the system's default
// procedure answers.
intptr_t VT_CALL WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  using namespace platform;
  CallMessageHook(message, wParam, lParam);
  switch (message) {
    case kWmCreate:
      if (g.Input) g.Input->Reset();
      return 0;
    // Width is in the low half of lParam and height in the high half: 0x01E00280 gives 0x0280 =
    // 640 by 0x01E0 = 480.
    case kWmSize:
      DisplayMode.ResX = static_cast<int32_t>(LowWord(lParam));
      DisplayMode.ResY = static_cast<int32_t>(HighWord(lParam));
      return 0;
    case kWmActivateApp:
      AppActive = wParam == 1 || wParam == 2;
      // The releases of keys held while another window has the focus never
      // arrive here: nothing stays down past the deactivation.
      if (!AppActive && g.Input) memset(g.Input->Keys, 0, sizeof g.Input->Keys);
      return 0;
    case kWmKeyDown:
      SetKey(wParam, 1);
      return 0;
    case kWmKeyUp:
      SetKey(wParam, 0);
      return 0;
    case kWmSysKeyUp:
      // A key let go while Alt is held comes as a system key: it is still a release.
      SetKey(wParam, 0);
      return DefaultWindowProcedure(window, message, wParam, lParam);
    case kWmMouseMove:
      if (g.Input) g.Input->MouseMove(static_cast<int32_t>(LowWord(lParam)), static_cast<int32_t>(HighWord(lParam)));
      return 0;
    case kWmLButtonDown:
    case kWmLButtonUp:
      SetButton(&TInput::LeftButton, message == kWmLButtonDown);
      return 0;
    case kWmRButtonDown:
    case kWmRButtonUp:
      SetButton(&TInput::RightButton, message == kWmRButtonDown);
      return 0;
    case kWmMButtonDown:
    case kWmMButtonUp:
      SetButton(&TInput::MiddleButton, message == kWmMButtonDown);
      return 0;
    case kMmMciNotify:
      LoopMusic(window, wParam, lParam);
      return 0;
    case kWmDestroy: {
      intptr_t result = DefaultWindowProcedure(window, message, wParam, lParam);
      // A window that goes away (closed by the user, the window manager or
      // Alt+F4) ends the main loop as Quit does, rather than leaving it to
      // poll nothing.
      QuitMainLoop();
      return result;
    }
    default:
      return DefaultWindowProcedure(window, message, wParam, lParam);
  }
}

// ---- TWindow -------------------------------------------------------------

TWindow::TWindow(const TDisplayMode* mode) {
  LogInit(TLogTag::Window);
  CreateClassAndWindow();
  // The settings are stored after the window exists, so a size message sent during creation cannot
  // overwrite the requested resolution.
  if (mode)
    DisplayMode = *mode;
  else
    LoadSettings();
}

// The global is cleared only if it still points here, so destroying an older window leaves a newer
// one registered.
TWindow::~TWindow() {
  LogFree(TLogTag::Window);
  if (g.Window == this) g.Window = nullptr;
}

void TWindow::CreateClassAndWindow() {
  Instance = platform::CurrentModule();
  bool registered = platform::RegisterWindowClass(WindowClass, kVersion, Instance, WindowProc);
  LogStatus(TLogTag::Window, "Window class registration", registered ? "Ok" : "Failed");
  // The window procedure already runs here: WM_CREATE resets input.
  Handle = platform::CreateEngineWindow(kVersion, kVersion, Instance);
  LogStatus(TLogTag::Window, "Window creation", Handle ? "Ok" : "Failed");
  DC = platform::GetWindowDC(Handle);
}

namespace {

// One row ties a key of the file to a field of TDisplayMode. Type must match the field's width,
// because the read and write functions reach it through a raw byte pointer: Int moves four bytes,
// Byte and Bool one.
struct SettingKey {
  const char* Section;
  const char* Key;
  enum Kind { Int, Byte, Bool } Type;
  size_t Offset;
};

// The settings file's keys, in the order they are read and written.
const SettingKey kSettingKeys[] = {
    {"Display", "ResX", SettingKey::Int, offsetof(TDisplayMode, ResX)},
    {"Display", "ResY", SettingKey::Int, offsetof(TDisplayMode, ResY)},
    {"Display", "bpp", SettingKey::Byte, offsetof(TDisplayMode, Bpp)},
    {"Display", "Frequensy", SettingKey::Int, offsetof(TDisplayMode, Frequency)},
    {"Display", "Fullscreen", SettingKey::Bool, offsetof(TDisplayMode, Fullscreen)},
    {"OpenGL", "AntiAliasing", SettingKey::Bool, offsetof(TDisplayMode, AntiAliasing)},
    {"OpenGL", "Samples", SettingKey::Int, offsetof(TDisplayMode, Samples)},
    {"OpenGL", "Anisotropy", SettingKey::Bool, offsetof(TDisplayMode, Anisotropy)},
    {"OpenGL", "V_SYNC", SettingKey::Bool, offsetof(TDisplayMode, VSync)},
};

unsigned char* FieldOf(TDisplayMode& mode, const SettingKey& key) {
  return reinterpret_cast<unsigned char*>(&mode) + key.Offset;
}

// The field's present value serves as the default, so a key absent from the file leaves it
// unchanged. A Byte keeps the low 8 bits of the number read: 288 is stored as 32.
void ReadSetting(const TMyIniFile& ini, const SettingKey& key, TDisplayMode& mode) {
  unsigned char* field = FieldOf(mode, key);
  if (key.Type == SettingKey::Bool) {
    *field = ReadBool(ini, key.Section, key.Key, *field != 0) ? 1 : 0;
  } else if (key.Type == SettingKey::Byte) {
    *field = static_cast<uint8_t>(ReadInteger(ini, key.Section, key.Key, *field));
  } else {
    int32_t value;
    // memcpy moves the four bytes without accessing the record through a pointer of another type.
    memcpy(&value, field, 4);
    value = ReadInteger(ini, key.Section, key.Key, value);
    memcpy(field, &value, 4);
  }
}

void WriteSetting(const TMyIniFile& ini, const SettingKey& key, TDisplayMode& mode) {
  unsigned char* field = FieldOf(mode, key);
  if (key.Type == SettingKey::Bool) {
    WriteBool(ini, key.Section, key.Key, *field != 0);
  } else if (key.Type == SettingKey::Byte) {
    WriteInteger(ini, key.Section, key.Key, *field);
  } else {
    int32_t value;
    memcpy(&value, field, 4);
    WriteInteger(ini, key.Section, key.Key, value);
  }
}

}  // namespace

void TWindow::LoadSettings() {
  TMyIniFile ini;
  IniInit(ini, "Params.ini");
  DisplayMode = DefaultDisplayMode;
  // Tested once, before the loop: the first write creates the file, and a test for each key would
  // then switch to reading and leave the remaining defaults unwritten.
  bool exists = FileExists(ini.FileName);
  for (const SettingKey& key : kSettingKeys) {
    if (exists)
      ReadSetting(ini, key, DisplayMode);
    else
      WriteSetting(ini, key, DisplayMode);
  }
}

// Hands out the address of the global record, not a copy, so later mode changes show through a
// surface already given away.
TSurface TWindow::Surface() { return TSurface{DC, &DisplayMode}; }

// After SetDisplayMode or RestoreDefaultMode this is the requested size until the next size
// message arrives.
TPoint ClientSize() { return TPoint{DisplayMode.ResX, DisplayMode.ResY}; }

void VT_CALL TWindow::ApplyDisplayMode() {
  Guarded([&] { ShowInMode(); });
}

// Works from DisplayMode alone, so callers store the new mode first. Windowed mode also restores
// the desktop's display mode, which undoes an earlier full-screen switch. A refused full-screen
// mode is only logged, and the window is still updated and focused.
void TWindow::ShowInMode() {
  bool fullscreen = DisplayMode.Fullscreen != 0;
  platform::SetWindowFrame(Handle, fullscreen, DisplayMode.ResX, DisplayMode.ResY);
  platform::ShowEngineWindow(Handle, true);
  if (!fullscreen) {
    platform::RestoreDisplayMode();
    LogStatus(TLogTag::Window, "Display mode: " + DisplayModeText(DisplayMode), "Ok");
  } else if (platform::SwitchDisplayMode(DisplayMode.ResX, DisplayMode.ResY, DisplayMode.Bpp, DisplayMode.Frequency)) {
    LogStatus(TLogTag::Window, "Display mode: " + DisplayModeText(DisplayMode), "Ok");
  } else {
    LogStatus(TLogTag::Window, "Display doesn't support mode: " + DisplayModeText(DisplayMode), "Failed");
  }
  platform::UpdateAndFocusWindow(Handle);
}

// Changes the running settings only; Params.ini is not rewritten.
void VT_CALL TWindow::RestoreDefaultMode() {
  DisplayMode = DefaultDisplayMode;
  ApplyDisplayMode();
}

void VT_CALL TWindow::GetDisplayMode(TDisplayMode& mode) { mode = DisplayMode; }

void VT_CALL TWindow::SetDisplayMode(const TDisplayMode& mode) {
  DisplayMode = mode;
  ApplyDisplayMode();
}

void TWindow::Hide() { platform::ShowEngineWindow(Handle, false); }

// The window goes first, since Windows does not unregister a class that still has a window.
void TWindow::DestroyWindowAndClass() {
  platform::DestroyEngineWindow(Handle, DC);
  platform::UnregisterWindowClass(kVersion, Instance);
}

// ---- TInput --------------------------------------------------------------

TInput::TInput() {
  // Keys is the one field without an initializer in the class, so it would otherwise start with
  // arbitrary contents.
  memset(Keys, 0, sizeof Keys);
  LogInit(TLogTag::Input);
}

// Clearing the global makes the window procedure's null checks skip input, so later messages do
// not write into a destroyed object.
TInput::~TInput() {
  LogFree(TLogTag::Input);
  if (g.Input == this) g.Input = nullptr;
}

namespace {
// The shift is unsigned, which for sizes of zero and above equals division rounded down: 641 gives
// 320.
int32_t Half(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) >> 1); }
int32_t Sixteenth(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) >> 4); }
}  // namespace

// Leaves MouseLock as it is. The stored position is set to the centre before the cursor is moved
// there, so the move message for that jump reads as no movement.
void VT_CALL TInput::Reset() {
  memset(Keys, 0, sizeof Keys);
  MouseX = Half(DisplayMode.ResX);
  MouseY = Half(DisplayMode.ResY);
  MouseDX = MouseDY = 0;
  LeftButton = RightButton = MiddleButton = 0;
  platform::SetCursorPosition(MouseX, MouseY);
}

void VT_CALL TInput::CursorOn() { platform::ShowCursorCount(true); }
void VT_CALL TInput::CursorOff() { platform::ShowCursorCount(false); }

void VT_CALL TInput::GetMousePos(TPoint& pos) {
  pos.X = MouseX;
  pos.Y = MouseY;
}

void VT_CALL TInput::GetMouseDelta(TPoint& d) {
  d.X = MouseDX;
  d.Y = MouseDY;
}

// A mouse at rest sends no move messages, so without this the last movement would be reported
// again at every update.
void TInput::ClearMouseDelta() { MouseDX = MouseDY = 0; }

// The movement is taken from the old position, so it must be computed before MouseX and MouseY are
// overwritten.
void TInput::MouseMove(int32_t x, int32_t y) {
  MouseDX = x - MouseX;
  MouseDY = y - MouseY;
  MouseX = x;
  MouseY = y;
  if (!MouseLock) return;
  // A locked cursor may roam up to a margin of one sixteenth on each side. At 640x480 that is x
  // from 40 to 600 and y from 30 to 450, limits included. A move from (590, 240) to (610, 240)
  // keeps its MouseDX of 20, while the stored position becomes (320, 240).
  int32_t w = DisplayMode.ResX, h = DisplayMode.ResY;
  int32_t mx = Sixteenth(w), my = Sixteenth(h);
  bool inside = x >= mx && x <= w - mx && y >= my && y <= h - my;
  if (inside) return;
  // The cursor goes back to the centre; the system's own move message for
  // that jump then reads as movement relative to the centre.
  MouseX = Half(w);
  MouseY = Half(h);
  platform::SetCursorPosition(MouseX, MouseY);
}

}  // namespace vt
