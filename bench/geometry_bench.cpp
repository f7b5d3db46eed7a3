// Models on a real context (Mesa under Xvfb), against the plain GL work
// underneath them, for a grid of 20,000 triangles in 10 frames:
//  - DrawModel of a frame against the same buffers drawn with raw GL calls;
//  - LoadModel from a package against reading the model file's bytes from
//    that package and uploading them with one glBufferData;
//  - LoadModel of the grid as modelconv writes it (each position and
//    texture-coordinate pair stored once, 1.8 MB) against the same grid
//    with a position and a pair per corner (8.2 MB), as it was written before.
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "core/registry.h"
#include "geometry/sys_model.h"
#include "gl/gl_api.h"
#include "gl/gl_caps.h"
#include "gl/sys_gl.h"
#include "host/sys_log.h"
#include "io/sys_filesys.h"
#include "modelconv/model_file.h"
#include "packer/package_builder.h"
#include "platform/gl_context.h"
#include "vortaine/ref.h"

namespace fs = std::filesystem;

namespace {

const int kGrid = 100;  // 100 x 100 quads: 20,000 triangles
const int kFrames = 10;

// Small triangles inside the viewport: the cost is the vertices, not the pixels.
modelconv::TModelFile GridModel() {
  modelconv::TModelFile m;
  m.FrameCount = kFrames;
  const int side = kGrid + 1;
  for (int k = 0; k < kFrames; ++k)
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        for (float p : {x * 0.018f - 0.9f, y * 0.018f - 0.9f + k * 0.001f, 0.0f}) m.Positions.push_back(p);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      for (float t : {x / float(kGrid), y / float(kGrid)}) m.TexCoords.push_back(t);
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) {
      int a = y * side + x, b = a + 1, c = a + side, d = c + 1;
      for (int i : {a, b, d, a, d, c}) m.PositionIndices.push_back(i);
    }
  m.TexCoordIndices = m.PositionIndices;
  modelconv::FillCounts(m);
  return m;
}

// The same model with every corner its own position and pair.
modelconv::TModelFile PerCorner(const modelconv::TModelFile& shared) {
  modelconv::TModelFile m;
  m.FrameCount = shared.FrameCount;
  size_t corners = shared.PositionIndices.size(), perFrame = static_cast<size_t>(shared.VertexCount) * 3;
  for (size_t c = 0; c < corners; ++c) {
    m.PositionIndices.push_back(static_cast<int32_t>(c));
    m.TexCoordIndices.push_back(static_cast<int32_t>(c));
    const float* uv = &shared.TexCoords[static_cast<size_t>(shared.TexCoordIndices[c]) * 2];
    m.TexCoords.insert(m.TexCoords.end(), uv, uv + 2);
  }
  for (int k = 0; k < shared.FrameCount; ++k)
    for (size_t c = 0; c < corners; ++c) {
      const float* p = &shared.Positions[k * perFrame + static_cast<size_t>(shared.PositionIndices[c]) * 3];
      m.Positions.insert(m.Positions.end(), p, p + 3);
    }
  modelconv::FillCounts(m);
  return m;
}

// The device, a log, the file system with the model's package and the model
// manager, made once in a scratch directory of their own; null without a display.
struct Scene {
  vt::TModel* Models = nullptr;
  vt::TFileSystem* Files = nullptr;
  std::string FileBytes, PerCornerBytes;
  fs::path Home = fs::current_path();
  fs::path Dir = fs::temp_directory_path() / ("vt_bench_models_" + std::to_string(std::random_device()()));

  Scene() {
    fs::create_directories(Dir / "Data");
    fs::current_path(Dir);  // the log and the package live there
                            // One rasterizer thread: on a busy machine llvmpipe's worker threads make
                            // a draw's time swing by more than the difference measured here.
#if !defined(_WIN32)
    setenv("LP_NUM_THREADS", "0", 0);
#endif
    static TDisplayMode mode = {64, 64, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
    vt::platform::DeviceContext dc = vt::platform::CreateGlSurfaceWindow(64, 64);
    if (!dc) return;
    vt::g.Log = new vt::TLog();
    vt::g.Log->AddRef();
    vt::TOpenGL* gl = new vt::TOpenGL({dc, &mode});
    gl->AddRef();
    if (!vt::GLCaps.HasVBO) return;
    FileBytes = modelconv::ModelFileBytes(GridModel());
    PerCornerBytes = modelconv::ModelFileBytes(PerCorner(GridModel()));
    packer::TPackageBuilder builder;
    std::string error;
    builder.AddBytes("grid.mdl", FileBytes, &error);
    builder.AddBytes("corners.mdl", PerCornerBytes, &error);
    builder.Write("Data/models.pkz", packer::TProgressFn(), &error);
    Files = new vt::TFileSystem();
    Files->AddRef();
    vt::g.FileSystem = Files;
    Files->AddPackages(TText("Data"));
    Models = new vt::TModel();
    Models->AddRef();
  }
  ~Scene() {
    std::error_code ignored;
    fs::current_path(Home, ignored);
    fs::remove_all(Dir, ignored);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

vt::TModel* ModelsOrSkip(benchmark::State& state) {
  if (!TheScene().Models) state.SkipWithError("no X display or no buffer objects");
  return TheScene().Models;
}

int32_t LoadGrid() { return TheScene().Models->LoadModel(TText("Data\\grid.mdl"), 0, 0, TText("grid")); }

void RawDraw(const vt::TModelRec& r, int frame) {
  intptr_t corners = static_cast<intptr_t>(r.FaceCount) * 3;
  intptr_t offset = frame == 0 ? 0 : corners * 20 + (frame - 1) * corners * 12;
  vt::GL.glBindBufferARB(vt::GL_ARRAY_BUFFER_ARB, r.VertexBuffer);
  vt::GL.glBindBufferARB(vt::GL_ELEMENT_ARRAY_BUFFER_ARB, r.IndexBuffer);
  vt::GL.glEnableClientState(vt::GL_VERTEX_ARRAY);
  vt::GL.glEnableClientState(vt::GL_TEXTURE_COORD_ARRAY);
  vt::GL.glVertexPointer(3, vt::GL_FLOAT, frame == 0 ? 20 : 12, reinterpret_cast<const void*>(offset));
  vt::GL.glTexCoordPointer(2, vt::GL_FLOAT, 20, reinterpret_cast<const void*>(intptr_t{12}));
  vt::GL.glDrawElements(vt::GL_TRIANGLES, static_cast<GLsizei>(corners), vt::GL_UNSIGNED_SHORT, nullptr);
  vt::GL.glDisableClientState(vt::GL_VERTEX_ARRAY);
  vt::GL.glDisableClientState(vt::GL_TEXTURE_COORD_ARRAY);
  vt::GL.glBindBufferARB(vt::GL_ARRAY_BUFFER_ARB, 0);
  vt::GL.glBindBufferARB(vt::GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
}

void RawGLDraw(benchmark::State& state) {
  if (!ModelsOrSkip(state)) return;
  int32_t id = LoadGrid();
  const vt::TModelRec r = TheScene().Models->Table().at(static_cast<size_t>(id) - 1);
  int frame = 0;
  for (auto _ : state) {
    RawDraw(r, frame);
    vt::GL.glFinish();
    frame = (frame + 1) % kFrames;
  }
  state.SetItemsProcessed(state.iterations() * kGrid * kGrid * 2);
}

void DrawModel(benchmark::State& state) {
  vt::TModel* models = ModelsOrSkip(state);
  if (!models) return;
  int32_t id = LoadGrid();
  IModel* host = models;  // through the interface, as a host calls it
  benchmark::DoNotOptimize(host);
  int frame = 0;
  for (auto _ : state) {
    host->DrawModel(id, frame);
    vt::GL.glFinish();
    frame = (frame + 1) % kFrames;
  }
  state.SetItemsProcessed(state.iterations() * kGrid * kGrid * 2);
}

void ReadPackagedBytesAndUpload(benchmark::State& state) {
  if (!ModelsOrSkip(state)) return;
  std::vector<char> bytes(TheScene().FileBytes.size());
  GLuint buffer = 0;
  vt::GL.glGenBuffersARB(1, &buffer);
  for (auto _ : state) {
    Ref<ICustomStream> stream;
    TheScene().Files->OpenFile(TText("Data\\grid.mdl"), stream.Out());
    if (!stream || stream->Read(bytes.data(), static_cast<int32_t>(bytes.size())) != int32_t(bytes.size()))
      state.SkipWithError("not read");
    vt::GL.glBindBufferARB(vt::GL_ARRAY_BUFFER_ARB, buffer);
    vt::GL.glBufferDataARB(vt::GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(bytes.size()), bytes.data(),
                           vt::GL_STATIC_DRAW_ARB);
    vt::GL.glBindBufferARB(vt::GL_ARRAY_BUFFER_ARB, 0);
    vt::GL.glFinish();
  }
  vt::GL.glDeleteBuffersARB(1, &buffer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void LoadModelFromPackage(benchmark::State& state) {
  if (!ModelsOrSkip(state)) return;
  for (auto _ : state) {
    if (LoadGrid() < 1) state.SkipWithError("not loaded");
    vt::GL.glFinish();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheScene().FileBytes.size()));
  state.counters["file_MB"] = static_cast<double>(TheScene().FileBytes.size()) / 1e6;
}

void LoadPerCornerModelFromPackage(benchmark::State& state) {
  if (!ModelsOrSkip(state)) return;
  for (auto _ : state) {
    if (TheScene().Models->LoadModel(TText("Data\\corners.mdl"), 0, 0, TText("corners")) < 1)
      state.SkipWithError("not loaded");
    vt::GL.glFinish();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheScene().PerCornerBytes.size()));
  state.counters["file_MB"] = static_cast<double>(TheScene().PerCornerBytes.size()) / 1e6;
}

}  // namespace

BENCHMARK(RawGLDraw);
BENCHMARK(DrawModel);
BENCHMARK(ReadPackagedBytesAndUpload);
BENCHMARK(LoadModelFromPackage);
BENCHMARK(LoadPerCornerModelFromPackage);
VT_RATIO("DrawModel", "RawGLDraw", 1.1);
VT_RATIO("LoadModelFromPackage", "ReadPackagedBytesAndUpload", 2.0);
// The same GPU data from a file of a fifth of the size: less to read and inflate.
VT_RATIO("LoadModelFromPackage", "LoadPerCornerModelFromPackage", 1.0);
VT_RATIO_MAIN()
