// IOcclusion: hardware visibility tests. Each query is tied to a box; testing
// it draws the box (twelve triangles, under the current matrices and depth
// test) inside a samples-passed query, and the result, read later, counts the
// samples that passed: 0 means hidden.
#ifndef VORTAINE_OCCLUSION_H
#define VORTAINE_OCCLUSION_H

#include "abi.h"
#include "mathlib.h"

struct IOcclusion : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0xC9269547, 0x3940, 0x4A69, {0xB3, 0x5F, 0xD9, 0xE9, 0x9A, 0x53, 0x0E, 0xAC}};
    return id;
  }
  // P1 the minimum and P2 the maximum corner give outward-facing triangles.
  virtual uint32_t VT_CALL CreateQuery(TBox box, int32_t group) = 0;  // 3
  virtual void VT_CALL SetQueryBox(uint32_t id, TBox box) = 0;        // 4
  // Leaves box untouched for an identifier no query has.
  virtual void VT_CALL GetQueryBox(uint32_t id, TBox& box) = 0;  // 5
  virtual void VT_CALL DeleteQuery(uint32_t id) = 0;             // 6
  // Group -1 means every query, here and in TestQueryGroup.
  virtual void VT_CALL DeleteQueryGroup(int32_t group) = 0;  // 7
  // Colour and depth write masks off and on again; nothing else changes.
  virtual void VT_CALL DisableWrites() = 0;                // 8
  virtual void VT_CALL EnableWrites() = 0;                 // 9
  virtual void VT_CALL TestQuery(uint32_t id) = 0;         // 10
  virtual void VT_CALL TestQueryGroup(int32_t group) = 0;  // 11
  // ids[0] to ids[last], in that order.
  virtual void VT_CALL TestQueries(const uint32_t* ids, int32_t last) = 0;  // 12
  virtual TBool VT_CALL IsResultReady(uint32_t id) = 0;                     // 13
  // Waits for the result when it is not ready.
  virtual uint32_t VT_CALL GetResult(uint32_t id) = 0;  // 14
};

#endif
