// ICamera: the engine's first-person camera.
#ifndef VORTAINE_CAMERA_H
#define VORTAINE_CAMERA_H

#include "abi.h"
#include "math.h"

// Angles are degrees: X pitch, Y yaw, Z roll, never wrapped. Only Update
// derives the look-at point and up vector from them, so call it after moving
// or turning and before Apply. Walking changes X and Z only, whatever the pitch.
struct ICamera : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xD9CC8D9A, 0xC97E, 0x46E1, {0x92, 0x97, 0x37, 0xBF, 0xC3, 0x57, 0x6A, 0x0E}};
    return id;
  }
  virtual void VT_CALL SetPositionAngles(TVector3 Position, TVector3 Angles) = 0;  // 3
  // Perspective projection for the window (vertical field of view in degrees)
  // and the camera's view in the modelview matrix.
  virtual void VT_CALL Apply(float Fov, float Aspect, float ZNear, float ZFar) = 0;  // 4
  virtual void VT_CALL Update() = 0;                                                 // 5
  virtual void VT_CALL Move(TVector3 Delta) = 0;                                     // 6
  virtual void VT_CALL SetPosition(TVector3 Position) = 0;                           // 7
  virtual void VT_CALL Rotate(TVector3 Delta) = 0;                                   // 8
  virtual void VT_CALL SetAngles(TVector3 Angles) = 0;                               // 9
  VT_RECORD_SLOT0(TVector3, GetAngles)                                               // 10
  VT_RECORD_SLOT0(TVector3, GetPosition)                                             // 11
  virtual void VT_CALL MoveForward(float Distance) = 0;                              // 12
  virtual void VT_CALL MoveBackward(float Distance) = 0;                             // 13
  virtual void VT_CALL StrafeLeft(float Distance) = 0;                               // 14
  virtual void VT_CALL StrafeRight(float Distance) = 0;                              // 15
};

#endif
