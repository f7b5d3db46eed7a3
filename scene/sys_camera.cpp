#include "scene/sys_camera.h"

#include <cmath>

#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "scene/u_MathTypes.h"

namespace vt {

namespace {

const double kDegToRad = 0.017453292519943295769;

// Offsets are added before the conversion, so yaw + 90 is converted whole.
double Radians(double degrees) { return degrees * kDegToRad; }

}  // namespace

TCamera::TCamera() : Angles(), Position(), Up(), Target() {
  LogInit(TLogTag::Camera);
  SetPositionAngles(math::Vector3(0, 0, 0), math::Vector3(0, 0, 0));
}

TCamera::~TCamera() {
  if (g.Camera == this) g.Camera = nullptr;
  LogFree(TLogTag::Camera);
}

void VT_CALL TCamera::SetPositionAngles(TVector3 position, TVector3 angles) {
  Position = position;
  Angles = angles;
}

// Begin3D leaves the modelview at identity, so after the look-at it holds
// exactly the view; Target and Up are used as the last Update left them.
// Without a device the camera issues nothing.
void VT_CALL TCamera::Apply(float Fov, float Aspect, float ZNear, float ZFar) {
  if (!g.OpenGL) return;
  g.OpenGL->Begin3D(ZNear, ZFar, Fov, Aspect);
  if (GL.gluLookAt) GL.gluLookAt(Position.X, Position.Y, Position.Z, Target.X, Target.Y, Target.Z, Up.X, Up.Y, Up.Z);
}

// The viewing direction (sin y, sin p, cos y·cos p) stays unnormalised; the
// look-at set-up normalises it.
void VT_CALL TCamera::Update() {
  double p = Radians(Angles.X), y = Radians(Angles.Y), r = Radians(Angles.Z);
  Target.X = static_cast<float>(std::sin(y) + Position.X);
  Target.Y = static_cast<float>(std::sin(p) + Position.Y);
  Target.Z = static_cast<float>(std::cos(y) * std::cos(p) + Position.Z);
  Up.X = static_cast<float>(-std::sin(r) * std::sin(y));
  Up.Y = static_cast<float>(std::cos(p) * std::cos(r));
  Up.Z = static_cast<float>(std::sin(r));
}

void VT_CALL TCamera::Move(TVector3 Delta) { Position = math::Add3(Position, Delta); }
void VT_CALL TCamera::SetPosition(TVector3 position) { Position = position; }
void VT_CALL TCamera::Rotate(TVector3 Delta) { Angles = math::Add3(Angles, Delta); }
void VT_CALL TCamera::SetAngles(TVector3 angles) { Angles = angles; }

void TCamera::Walk(double headingDegrees, double d) {
  double a = Radians(headingDegrees);
  Position.X = static_cast<float>(Position.X + std::sin(a) * d);
  Position.Z = static_cast<float>(Position.Z + std::cos(a) * d);
}

void VT_CALL TCamera::MoveForward(float Distance) { Walk(Angles.Y, Distance); }
void VT_CALL TCamera::MoveBackward(float Distance) { Walk(Angles.Y, -double(Distance)); }
void VT_CALL TCamera::StrafeLeft(float Distance) { Walk(double(Angles.Y) + 90.0, Distance); }
void VT_CALL TCamera::StrafeRight(float Distance) { Walk(double(Angles.Y) - 90.0, Distance); }

}  // namespace vt
