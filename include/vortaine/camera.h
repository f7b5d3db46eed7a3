// ICamera: the engine's first-person camera.
#ifndef VORTAINE_CAMERA_H
#define VORTAINE_CAMERA_H

#include "abi.h"
#include "mathlib.h"

// Angles are degrees (IMath works in radians): X pitch, Y yaw, Z roll, never
// wrapped or clamped. At (0, 0, 0) the camera looks along +Z with +Y up; a
// positive yaw turns the view towards +X, a positive pitch raises it towards
// +Y, a positive roll tilts the up vector towards +Z and -X.
//
// Only Update derives the look-at point and up vector from the angles and the
// position, so each frame: move or turn, Update, then Apply, then draw. Walking
// (MoveForward and the others) changes X and Z only, whatever the pitch;
// StrafeLeft walks towards yaw + 90 degrees (+X at yaw 0).
struct ICamera : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xD9CC8D9A, 0xC97E, 0x46E1, {0x92, 0x97, 0x37, 0xBF, 0xC3, 0x57, 0x6A, 0x0E}};
    return id;
  }
  virtual void VT_CALL SetPositionAngles(TVector3 Position, TVector3 Angles) = 0;  // 3
  // IOpenGL.Begin3D(zNear, zFar, fov, aspect) (so the viewport covers the
  // window, and depth testing is switched on), then the camera's view loaded
  // into the modelview matrix, on which the host pushes its object
  // transforms. Fov is the vertical field of view in degrees.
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
