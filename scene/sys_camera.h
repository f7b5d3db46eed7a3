// TCamera: the first-person camera behind ICamera.
#ifndef VT_SCENE_SYS_CAMERA_H
#define VT_SCENE_SYS_CAMERA_H

#include "core/interfaced.h"
#include "core/record_result.h"
#include "vortaine/camera.h"

namespace vt {

class TCamera final : public TInterfacedObject<ICamera> {
 public:
  TCamera();
  ~TCamera() override;

  void VT_CALL SetPositionAngles(TVector3 Position, TVector3 Angles) override;
  void VT_CALL Apply(float Fov, float Aspect, float ZNear, float ZFar) override;
  void VT_CALL Update() override;
  void VT_CALL Move(TVector3 Delta) override;
  void VT_CALL SetPosition(TVector3 Position) override;
  void VT_CALL Rotate(TVector3 Delta) override;
  void VT_CALL SetAngles(TVector3 Angles) override;
  VT_RECORD_IMPL0(TVector3, GetAngles, Angles)
  VT_RECORD_IMPL0(TVector3, GetPosition, Position)
  void VT_CALL MoveForward(float Distance) override;
  void VT_CALL MoveBackward(float Distance) override;
  void VT_CALL StrafeLeft(float Distance) override;
  void VT_CALL StrafeRight(float Distance) override;

  // Pitch, yaw, roll in degrees; the eye; and the look-at set-up derived from
  // them by Update.
  TVector3 Angles;
  TVector3 Position;
  TVector3 Up;
  TVector3 Target;

 private:
  // Walks d along the heading given in degrees; the height stays.
  void Walk(double headingDegrees, double d);
};

}  // namespace vt

#endif
