// IOpenAL: sound sources and buffers through OpenAL, the listener, and music.
#ifndef VORTAINE_OPENAL_H
#define VORTAINE_OPENAL_H

#include "abi.h"
#include "mathlib.h"
#include "text.h"

// A sound plays in four calls: LoadSound (a buffer from a WAVE file),
// CreateSource (where it sounds), AttachBuffer(source, buffer), PlaySource.
// Positions are in the same world units as the camera; SetListenerPosition
// and SetListenerOrientation follow it (ICamera.GetPosition, and its look-at
// direction and up vector).
//
// Sources and buffers are OpenAL's own names; 0 means none. Names are compared
// exactly (case-sensitive) and a lookup takes the first match in creation
// order. Source 0 of the table, created first and named "LISTENER", moves
// with the listener. A group operation acts on every source of the group, or
// on every source (the listener's included) for group -1. Without the OpenAL
// library every operation but the music ones does nothing and returns 0.
struct IOpenAL : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x0EE5AA96, 0x6FE3, 0x41DA, {0x90, 0xEF, 0x3B, 0x84, 0x6E, 0xDB, 0x76, 0xF7}};
    return id;
  }
  // Music, independent of OpenAL: one file at a time, played to its end (and
  // from the start again when Loop is set). Both return the multimedia
  // control interface's error code, 0 for success.
  virtual uint32_t VT_CALL PlayMusic(const char* FileName, TBool Loop) = 0;  // 3
  virtual uint32_t VT_CALL StopMusic() = 0;                                  // 4
  virtual void VT_CALL PlaySource(uint32_t Source) = 0;                      // 5
  virtual void VT_CALL StopSource(uint32_t Source) = 0;                      // 6
  virtual void VT_CALL PauseSource(uint32_t Source) = 0;                     // 7
  virtual void VT_CALL PlayGroup(int32_t Group) = 0;                         // 8
  virtual void VT_CALL StopGroup(int32_t Group) = 0;                         // 9
  virtual void VT_CALL PauseGroup(int32_t Group) = 0;                        // 10
  virtual void VT_CALL SetGroupGain(int32_t Group, float Gain) = 0;          // 11
  virtual uint32_t VT_CALL CreateSource(TVector3 Position, TVector3 Velocity, float Gain, PText Name,
                                        int32_t Group) = 0;  // 12
  virtual uint32_t VT_CALL FindSource(PText Name) = 0;       // 13
  // A buffer without data.
  virtual uint32_t VT_CALL CreateBuffer(PText Name, int32_t Group) = 0;  // 14
  virtual uint32_t VT_CALL FindBuffer(PText Name) = 0;                   // 15
  // The last entry of the table takes the deleted one's place.
  virtual void VT_CALL DeleteBuffer(uint32_t Buffer) = 0;  // 16
  virtual void VT_CALL DeleteSource(uint32_t Source) = 0;  // 17
  // A new buffer filled from a WAVE file, loose or packed; an empty Name
  // takes the file name without its directory. A file that cannot be read
  // still gives a (silent) buffer.
  virtual uint32_t VT_CALL LoadSound(PText FileName, int32_t Group, PText Name) = 0;  // 18
  virtual void VT_CALL AttachBuffer(uint32_t Source, uint32_t Buffer) = 0;            // 19
  virtual void VT_CALL SetSourcePosition(uint32_t Source, TVector3 Position) = 0;     // 20
  virtual void VT_CALL SetSourceVelocity(uint32_t Source, TVector3 Velocity) = 0;     // 21
  virtual void VT_CALL SetSourceLooping(uint32_t Source, TBool Loop) = 0;             // 22
  virtual void VT_CALL SetSourceGain(uint32_t Source, float Gain) = 0;                // 23
  virtual void VT_CALL SetListenerPosition(TVector3 Position) = 0;                    // 24
  virtual void VT_CALL SetListenerVelocity(TVector3 Velocity) = 0;                    // 25
  virtual void VT_CALL SetListenerOrientation(TVector3 At, TVector3 Up) = 0;          // 26
  // The gain of the listener's source; OpenAL's listener gain stays as it is.
  virtual void VT_CALL SetListenerGain(float Gain) = 0;  // 27
};

#endif
