// IModel: triangle models animated by whole frames, kept in GPU buffers and
// drawn one frame at a time with a single indexed draw.
//
// A model is identified by a number counted from 1: the first model made is
// 1, the next new name 2, and so on. 0 is never a model: LoadModel and
// CreateModel answer 0 when they fail, FreeModel sets the caller's
// identifier to 0, and every operation ignores 0. FindModel answers -1 for a
// name it does not know.
#ifndef VORTAINE_MODEL_H
#define VORTAINE_MODEL_H

#include "abi.h"
#include "mathlib.h"
#include "text.h"

// The failure value of LoadModel and CreateModel.
const int32_t MODEL_NONE = 0;

struct IModel : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x0985B5CB, 0xF4C5, 0x43A6, {0x83, 0x0A, 0x4D, 0xED, 0xBF, 0xDF, 0x73, 0xFF}};
    return id;
  }
  // Data already in the GPU layout: frame 0 as x, y, z, u, v for each of the
  // 3 * faceCount corners, then every later frame as x, y, z per corner;
  // indices are 3 * faceCount 16-bit values. A model of that name already
  // there is replaced under its identifier.
  virtual int32_t VT_CALL CreateModel(int32_t vertexCount, int32_t faceCount, int32_t texCoordCount, int32_t frameCount,
                                      const void* vertices, const uint16_t* indices, int32_t group, TBool multisample,
                                      PText name,
                                      const TVector3& centre) = 0;  // 3
  // Freed models included; -1 for an unknown name.
  virtual int32_t VT_CALL FindModel(PText name) = 0;  // 4
  // A model file, loose or packaged. An empty name names the model after the
  // file, without its directories.
  virtual int32_t VT_CALL LoadModel(PText fileName, int32_t group, TBool multisample, PText name) = 0;  // 5
  // Deletes the model's buffers (its name keeps the identifier) and sets id to 0.
  virtual void VT_CALL FreeModel(int32_t& id) = 0;                           // 6
  virtual void VT_CALL SetGroupMultisample(TBool value, int32_t group) = 0;  // 7: group -1: every model
  virtual void VT_CALL SetModelMultisample(int32_t id, TBool value) = 0;     // 8
  virtual void VT_CALL FreeGroup(int32_t group) = 0;                         // 9: group -1: every model
  // Frame numbers wrap around the model's frame count; a negative one draws nothing.
  virtual void VT_CALL DrawModel(int32_t id, int32_t frame) = 0;  // 10
};

#endif
