// Shared by the scene tests: records flattened to their floats for comparison,
// a math library object held for one test, and an OpenGL device on the
// recording stand-in.
#ifndef VT_TESTS_SCENE_MATH_FIXTURE_H
#define VT_TESTS_SCENE_MATH_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/registry.h"
#include "gl/sys_gl.h"
#include "scene/sys_math.h"
#include "support/display_mode.h"
#include "support/gl_recorder.h"
#include "support/log_lines.h"

namespace vt_test {

typedef std::vector<float> Floats;

// The components of any math record, in memory order.
template <class R>
Floats FloatsOf(const R& r) {
  Floats f(sizeof(R) / sizeof(float));
  std::memcpy(f.data(), &r, sizeof(R));
  return f;
}

inline ::testing::AssertionResult Near(const Floats& actual, const Floats& expected, float tolerance) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "component count differs";
  for (size_t i = 0; i < actual.size(); ++i) {
    float d = actual[i] - expected[i];
    if (!(d <= tolerance && -d <= tolerance))
      return ::testing::AssertionFailure() << "component " << i << " is " << actual[i] << ", expected " << expected[i];
  }
  return ::testing::AssertionSuccess();
}

inline Floats Identity16() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

inline TMatrix4 MatrixOf(const Floats& f) {
  TMatrix4 m;
  std::memcpy(&m, f.data(), sizeof m);
  return m;
}

class MathObject : public ::testing::Test {
 protected:
  void SetUp() override {
    object = new vt::TMath();
    object->AddRef();
    math = object;
  }
  void TearDown() override { object->Release(); }
  vt::TMath* object = nullptr;
  IMath* math = nullptr;  // every call goes through the interface
};

// A device made on the recording stand-in, standing in g.OpenGL while it
// lives, for the managers that draw through it.
class RecordedDevice {
 public:
  RecordedDevice() : device(new vt::TOpenGL({&dc, &mode})) {
    device->AddRef();
    vt::g.OpenGL = device;
  }
  ~RecordedDevice() {
    device->Release();
    vt::g.OpenGL = nullptr;
  }
  RecordedDevice(const RecordedDevice&) = delete;
  RecordedDevice& operator=(const RecordedDevice&) = delete;

  GLRecorder gl;
  TestLog log;
  int dc = 0;
  TDisplayMode mode = vt_test::WindowedMode(640, 480);
  vt::TOpenGL* device;
};

}  // namespace vt_test

#endif
