// What the geometry tests share: the model and buffer managers with a log and
// a file system of their own, and small model files made in code.
#ifndef VT_TESTS_GEOMETRY_GEOMETRY_TEST_SUPPORT_H
#define VT_TESTS_GEOMETRY_GEOMETRY_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "core/registry.h"
#include "geometry/sys_model.h"
#include "geometry/sys_vbo.h"
#include "io/sys_filesys.h"
#include "modelconv/model_file.h"
#include "support/log_lines.h"
#include "support/scratch_dir.h"

namespace vt_test {

// A log, a file system and the two managers, as the engine makes them,
// without the engine.
class GeometryManagers {
 public:
  GeometryManagers() {
    files = new vt::TFileSystem();
    files->AddRef();
    vt::g.FileSystem = files;
    model = new vt::TModel();
    model->AddRef();
    vt::g.Model = model;
    vbo = new vt::TVertexBufferObject();
    vbo->AddRef();
    vt::g.VertexBufferObject = vbo;
  }
  ~GeometryManagers() {
    if (vbo) vbo->Release();
    if (model) model->Release();
    files->Release();
    vt::g.FileSystem = nullptr;
  }
  // Ends the model manager now, as the host's last release does.
  void ReleaseModel() {
    model->Release();
    model = nullptr;
  }
  void ReleaseBuffers() {
    vbo->Release();
    vbo = nullptr;
  }
  TestLog log;  // first: the managers log as they are made and freed
  vt::TFileSystem* files;
  vt::TModel* model;
  vt::TVertexBufferObject* vbo;
};

// A model of quads side by side in the plane z = 0, one quad (two faces) per
// entry of xs, each quad's corners shared by its two faces; frame k moves
// every quad by k * step along y. The quad's texture coordinates are all u.
inline modelconv::TModelFile QuadsModel(const std::vector<float>& xs, int32_t frames, float step = 0.5f,
                                        float size = 0.25f, float u = 0.25f) {
  modelconv::TModelFile m;
  m.FrameCount = frames;
  m.TexCoords = {u, 0.5f};
  for (size_t q = 0; q < xs.size(); ++q) {
    int32_t b = static_cast<int32_t>(q) * 4;
    for (int32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) {
      m.PositionIndices.push_back(i);
      m.TexCoordIndices.push_back(0);
    }
  }
  for (int32_t k = 0; k < frames; ++k) {
    for (float x : xs) {
      float y = k * step - size / 2;
      for (float p : {x, y, 0.0f, x + size, y, 0.0f, x + size, y + size, 0.0f, x, y + size, 0.0f})
        m.Positions.push_back(p);
    }
  }
  modelconv::FillCounts(m);
  return m;
}

inline bool WriteModel(const std::string& path, const modelconv::TModelFile& m) {
  return WriteFileBytes(path, modelconv::ModelFileBytes(m));
}

}  // namespace vt_test

#endif
