#include "support/release_managers.h"

#include <gtest/gtest.h>

#include "audio/sys_openal.h"
#include "core/registry.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "host/sys_wnd.h"
#include "io/sys_filesys.h"
#include "scene/sys_camera.h"
#include "scene/sys_math.h"
#include "textures/sys_texpak.h"
#include "textures/sys_texqube.h"
#include "textures/sys_texture.h"
#include "textures/sys_texture_1D.h"
#include "textures/sys_texture_3D.h"

namespace vt_test {

namespace {

// A manager's destructor clears the engine's pointer to it.
template <class T>
void ReleaseIfUnheld(T* manager) {
  if (!manager || manager->RefCount() != 0) return;
  manager->AddRef();
  manager->Release();
}

}  // namespace

void ReleaseUnheldManagers() {
  using vt::g;
  // The reverse of the creation order, the log last: the others write their
  // last lines through it.
  ReleaseIfUnheld(g.OpenAL);
  ReleaseIfUnheld(g.Camera);
  ReleaseIfUnheld(g.Math);
  ReleaseIfUnheld(g.TextureQube);
  ReleaseIfUnheld(g.TextureCompressed);
  ReleaseIfUnheld(g.Texture3D);
  ReleaseIfUnheld(g.Texture);
  ReleaseIfUnheld(g.Texture1D);
  ReleaseIfUnheld(g.OpenGL);
  ReleaseIfUnheld(g.Window);
  ReleaseIfUnheld(g.FileSystem);
  ReleaseIfUnheld(g.Input);
  // The engine's log outlives its holders while it is g.Log.
  vt::TLog* log = g.Log;
  if (!log || log->RefCount() != 0) return;
  g.Log = nullptr;
  ReleaseIfUnheld(log);
}

namespace {

// Once a test's engine is gone nothing reaches its managers any more; the
// rest go when the program ends.
class ReleaseManagers : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!vt::g.Engine) ReleaseUnheldManagers();
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { ReleaseUnheldManagers(); }
};

[[maybe_unused]] const bool g_registered =
    (::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseManagers), true);

}  // namespace

}  // namespace vt_test
