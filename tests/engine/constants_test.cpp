// The named values hosts get from <vortaine/constants.h> against the numbers
// the engine itself uses for the same things: a public name that drifted
// from the engine's own value would send hosts the wrong message, key or
// mode without a word.
#include <gtest/gtest.h>

#include "gl/gl_api.h"
#include "platform/music.h"
#include "platform/window.h"
#include "textures/u_image.h"
#include "vortaine/vortaine.h"

namespace {

// Checks at run time that the constants published to hosts equal the engine's own. Each table row
// pairs one published constant with its engine counterpart, both reduced to a plain 32-bit number,
// and a single test walks the table and compares them. A constant is covered only if it has a row,
// so a new public name needs one added by hand.
struct Pair {
  // Points at a string literal made by the macro, so nothing has to free it.
  const char* name;
  uint32_t published;
  uint32_t engine;
};

// The # operator takes the argument as written, before macro expansion, so the label stays
// VT_WM_SIZE even if that name is itself a macro for a number. The casts bring enumerators and
// integers of differing types to one type, which also avoids narrowing errors inside the braces.
#define VT_PAIR(published, engine) \
  { #published, static_cast < uint32_t>(published), static_cast < uint32_t>(engine) }

// Row order does not matter. VT_GL_RGB has two rows because the engine has two names for it,
// kFormatRGB and GL_RGB; both must match, so they cannot drift apart either.
const Pair kPairs[] = {
    VT_PAIR(VT_WM_SIZE, vt::platform::kWmSize),
    VT_PAIR(VT_WM_CLOSE, vt::platform::kWmClose),
    VT_PAIR(VT_WM_ACTIVATEAPP, vt::platform::kWmActivateApp),
    VT_PAIR(VT_WM_KEYDOWN, vt::platform::kWmKeyDown),
    VT_PAIR(VT_WM_KEYUP, vt::platform::kWmKeyUp),
    VT_PAIR(VT_WM_SYSKEYDOWN, vt::platform::kWmSysKeyDown),
    VT_PAIR(VT_WM_SYSKEYUP, vt::platform::kWmSysKeyUp),
    VT_PAIR(VT_WM_MOUSEMOVE, vt::platform::kWmMouseMove),
    VT_PAIR(VT_WM_LBUTTONDOWN, vt::platform::kWmLButtonDown),
    VT_PAIR(VT_WM_LBUTTONUP, vt::platform::kWmLButtonUp),
    VT_PAIR(VT_WM_RBUTTONDOWN, vt::platform::kWmRButtonDown),
    VT_PAIR(VT_WM_RBUTTONUP, vt::platform::kWmRButtonUp),
    VT_PAIR(VT_WM_MBUTTONDOWN, vt::platform::kWmMButtonDown),
    VT_PAIR(VT_WM_MBUTTONUP, vt::platform::kWmMButtonUp),
    VT_PAIR(VT_WM_MOUSEWHEEL, vt::platform::kWmMouseWheel),
    VT_PAIR(VT_MM_MCINOTIFY, vt::platform::kMmMciNotify),
    VT_PAIR(VT_MCI_NOTIFY_SUCCESSFUL, vt::platform::kMciNotifySuccessful),
    VT_PAIR(VT_MCI_NOTIFY_SUPERSEDED, vt::platform::kMciNotifySuperseded),
    VT_PAIR(VT_MCI_NOTIFY_ABORTED, vt::platform::kMciNotifyAborted),
    VT_PAIR(VT_MCI_NOTIFY_FAILURE, vt::platform::kMciNotifyFailure),
    VT_PAIR(VT_MCIERR_INVALID_DEVICE_ID, vt::platform::kMciErrInvalidDeviceId),
    VT_PAIR(VT_MCIERR_CANNOT_LOAD_DRIVER, vt::platform::kMciErrCannotLoadDriver),
    VT_PAIR(VT_MCIERR_FILE_NOT_FOUND, vt::platform::kMciErrFileNotFound),
    VT_PAIR(VT_GL_RGB, vt::kFormatRGB),
    VT_PAIR(VT_GL_RGB, vt::GL_RGB),
    VT_PAIR(VT_GL_RGBA, vt::GL_RGBA),
    VT_PAIR(VT_GL_BGR, vt::GL_BGR_EXT),
    VT_PAIR(VT_GL_BGRA, vt::GL_BGRA_EXT),
    VT_PAIR(VT_GL_POINTS, vt::GL_POINTS),
    VT_PAIR(VT_GL_TRIANGLES, vt::GL_TRIANGLES),
    VT_PAIR(VT_GL_TRIANGLE_FAN, vt::GL_TRIANGLE_FAN),
    VT_PAIR(VT_GL_QUADS, vt::GL_QUADS),
    VT_PAIR(VT_GL_CULL_FACE, vt::GL_CULL_FACE),
    VT_PAIR(VT_GL_LIGHTING, vt::GL_LIGHTING),
    VT_PAIR(VT_GL_LIGHT0, vt::GL_LIGHT0),
    VT_PAIR(VT_GL_FOG, vt::GL_FOG),
    VT_PAIR(VT_GL_DEPTH_TEST, vt::GL_DEPTH_TEST),
    VT_PAIR(VT_GL_BLEND, vt::GL_BLEND),
    VT_PAIR(VT_GL_TEXTURE_1D, vt::GL_TEXTURE_1D),
    VT_PAIR(VT_GL_TEXTURE_2D, vt::GL_TEXTURE_2D),
    VT_PAIR(VT_GL_TEXTURE_3D, vt::GL_TEXTURE_3D),
    VT_PAIR(VT_GL_TEXTURE_ENV_MODE, vt::GL_TEXTURE_ENV_MODE),
    VT_PAIR(VT_GL_MODULATE, vt::GL_MODULATE),
};

// EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
// differing row. The streamed name identifies the row, since the compared expressions read the
// same for all.
TEST(PublishedConstants, MatchTheEngineOwnValues) {
  for (const Pair& p : kPairs) EXPECT_EQ(p.published, p.engine) << p.name;
}

}  // namespace
