// TOcclusion: hardware occlusion queries over GL_ARB_occlusion_query, each
// tied to a box that a test draws inside a samples-passed query.
#ifndef VT_GEOMETRY_SYS_OCCLUSION_H
#define VT_GEOMETRY_SYS_OCCLUSION_H

#include <stddef.h>
#include <stdint.h>

#include <unordered_map>
#include <vector>

#include "core/interfaced.h"
#include "vortaine/occlusion.h"

namespace vt {

struct TQueryRec {
  uint32_t ID;  // the GL query, handed to the host
  TBox Box;
  int32_t Group;
};

// The twelve triangles of a box as two fans of eight vertices, under the
// current matrices: outward-facing when P1 is the minimum corner.
void DrawBox(const TBox& box);

class TOcclusion final : public TInterfacedObject<IOcclusion> {
 public:
  TOcclusion();
  ~TOcclusion() override;

  uint32_t VT_CALL CreateQuery(TBox box, int32_t group) override;
  void VT_CALL SetQueryBox(uint32_t id, TBox box) override;
  void VT_CALL GetQueryBox(uint32_t id, TBox& box) override;
  void VT_CALL DeleteQuery(uint32_t id) override;
  void VT_CALL DeleteQueryGroup(int32_t group) override;
  void VT_CALL DisableWrites() override;
  void VT_CALL EnableWrites() override;
  void VT_CALL TestQuery(uint32_t id) override;
  void VT_CALL TestQueryGroup(int32_t group) override;
  void VT_CALL TestQueries(const uint32_t* ids, int32_t last) override;
  TBool VT_CALL IsResultReady(uint32_t id) override;
  uint32_t VT_CALL GetResult(uint32_t id) override;

  const std::vector<TQueryRec>& Table() const { return Queries; }

 private:
  TQueryRec* Find(uint32_t id);
  void DeleteAt(size_t index);
  void Run(const TQueryRec& rec);

  std::vector<TQueryRec> Queries;
  // Where each identifier's record is: tests look their box up in constant
  // time, however many queries there are. GL never hands out a live query
  // name twice, so identifiers are unique in the table.
  std::unordered_map<uint32_t, size_t> Positions;
};

}  // namespace vt

#endif
