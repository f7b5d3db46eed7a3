#include "geometry/sys_occlusion.h"

#include "core/guarded.h"
#include "core/record_table.h"
#include "core/registry.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "host/sys_log.h"

namespace vt {

namespace {

// Without the extension (or a function of it this manager calls) no query
// exists and GL is left alone.
bool HasQueries() {
  return GLCaps.HasOcclusionQuery && GL.glGenQueriesARB && GL.glDeleteQueriesARB && GL.glBeginQueryARB &&
         GL.glEndQueryARB && GL.glGetQueryObjectivARB && GL.glGetQueryObjectuivARB;
}

// What the result operations answer without queries: every box counts as
// visible, and at once.
const uint32_t kAllSamplesPassed = 0xFFFFFFFFu;

}  // namespace

// Corners by number: bit 0 picks x2 over x1, bit 1 y2 over y1, bit 2 z2 over
// z1. The first fan covers the three faces that meet at P1 (corner 0), the
// second the three that meet at P2 (corner 7).
const uint8_t kBoxFans[2][8] = {{0, 3, 1, 5, 4, 6, 2, 3}, {7, 3, 2, 6, 4, 5, 1, 3}};

void DrawBox(const TBox& b) {
  const float xs[2] = {b.P1.X, b.P2.X}, ys[2] = {b.P1.Y, b.P2.Y}, zs[2] = {b.P1.Z, b.P2.Z};
  for (const uint8_t* fan : kBoxFans) {
    GL.glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 8; ++i) GL.glVertex3f(xs[fan[i] & 1], ys[(fan[i] >> 1) & 1], zs[fan[i] >> 2]);
    GL.glEnd();
  }
}

TOcclusion::TOcclusion() { LogInit(TLogTag::Occlusion); }

TOcclusion::~TOcclusion() {
  if (HasQueries())
    for (const TQueryRec& r : Queries) GL.glDeleteQueriesARB(1, &r.ID);
  Queries.clear();
  Positions.clear();
  if (g.Occlusion == this) g.Occlusion = nullptr;
  LogFree(TLogTag::Occlusion);
}

TQueryRec* TOcclusion::Find(uint32_t id) {
  auto it = Positions.find(id);
  return it == Positions.end() ? nullptr : &Queries[it->second];
}

// ---- Queries and their boxes --------------------------------------------------------------

uint32_t VT_CALL TOcclusion::CreateQuery(TBox box, int32_t group) {
  if (!HasQueries() || !AddRecord(Queries, TQueryRec{0, box, group})) return 0;
  TQueryRec& rec = Queries.back();
  GL.glGenQueriesARB(1, &rec.ID);
  bool indexed = Guarded(false, [&] {
    Positions.emplace(rec.ID, Queries.size() - 1);
    return true;
  });
  if (!indexed) {
    GL.glDeleteQueriesARB(1, &rec.ID);
    Queries.pop_back();
    return 0;
  }
  return rec.ID;
}

void VT_CALL TOcclusion::SetQueryBox(uint32_t id, TBox box) {
  if (TQueryRec* rec = Find(id)) rec->Box = box;
}

void VT_CALL TOcclusion::GetQueryBox(uint32_t id, TBox& box) {
  if (const TQueryRec* rec = Find(id)) box = rec->Box;
}

void TOcclusion::DeleteAt(size_t index) {
  GL.glDeleteQueriesARB(1, &Queries[index].ID);
  Positions.erase(Queries[index].ID);
  RemoveRecordAt(Queries, index);
  if (index == Queries.size()) return;
  auto moved = Positions.find(Queries[index].ID);
  if (moved != Positions.end()) moved->second = index;
}

void VT_CALL TOcclusion::DeleteQuery(uint32_t id) {
  auto it = Positions.find(id);
  if (it != Positions.end()) DeleteAt(it->second);
}

void VT_CALL TOcclusion::DeleteQueryGroup(int32_t group) {
  RemoveGroup(Queries, group, [this](size_t i) { DeleteAt(i); });
}

// ---- Write masks ------------------------------------------------------------------------

void VT_CALL TOcclusion::DisableWrites() {
  GL.glColorMask(0, 0, 0, 0);
  GL.glDepthMask(0);
}

void VT_CALL TOcclusion::EnableWrites() {
  GL.glColorMask(1, 1, 1, 1);
  GL.glDepthMask(1);
}

// ---- Tests and results ------------------------------------------------------------------

void TOcclusion::Run(const TQueryRec& rec) {
  GL.glBeginQueryARB(GL_SAMPLES_PASSED_ARB, rec.ID);
  DrawBox(rec.Box);
  GL.glEndQueryARB(GL_SAMPLES_PASSED_ARB);
}

// An identifier no record has has no box to draw: nothing happens.
void VT_CALL TOcclusion::TestQuery(uint32_t id) {
  if (const TQueryRec* rec = Find(id)) Run(*rec);
}

void VT_CALL TOcclusion::TestQueryGroup(int32_t group) {
  for (const TQueryRec& r : Queries)
    if (group == -1 || r.Group == group) Run(r);
}

void VT_CALL TOcclusion::TestQueries(const uint32_t* ids, int32_t last) {
  if (!ids) return;
  for (int32_t i = 0; i <= last; ++i) TestQuery(ids[i]);
}

TBool VT_CALL TOcclusion::IsResultReady(uint32_t id) {
  if (!HasQueries()) return 1;
  GLint available = 0;
  GL.glGetQueryObjectivARB(id, GL_QUERY_RESULT_AVAILABLE_ARB, &available);
  return static_cast<TBool>(available & 0xFF);
}

uint32_t VT_CALL TOcclusion::GetResult(uint32_t id) {
  if (!HasQueries()) return kAllSamplesPassed;
  GLuint samples = 0;
  GL.glGetQueryObjectuivARB(id, GL_QUERY_RESULT_ARB, &samples);
  return samples;
}

}  // namespace vt
