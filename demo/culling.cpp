// Crates stacked behind the pillars, out of sight from the start of the
// walk. Each has an occlusion query on its box: after the hall is drawn,
// the boxes are tested with colour and depth writes off, and only the
// crates some of whose samples passed are drawn. The overlay counts the
// others.
#include <string>
#include <vector>

#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

const float kSize = 0.6f;

// Each a little further along the line of sight from the start (0, -9)
// through a pillar's centre.
const TVec kCrates[] = {{6.1f, 0, 5.9f},   {-6.1f, 0, 5.9f}, {5.6f, 0, 12.3f},
                        {-5.6f, 0, 12.3f}, {5.2f, 0, 17.5f}, {-5.2f, 0, 17.5f}};
const int kCount = sizeof kCrates / sizeof kCrates[0];

TBox CrateBox(const TVec& c) {
  float h = kSize / 2;
  return {{c.X - h, c.Y, c.Z - h}, {c.X + h, c.Y + kSize, c.Z + h}};
}

class TCulling : public TEffect {
 public:
  TCulling() : TEffect("Culling") {}

  bool Init(TShowcase& s) override {
    Crate = s.Texture->FindByName(TText("crate.tga"));
    if (!s.Occlusion || !s.GL->HasOcclusionQuery()) {
      ShowcaseLog(s, "Culling off: no occlusion queries on this device");
      return false;
    }
    for (const TVec& c : kCrates) {
      uint32_t id = s.Occlusion->CreateQuery(CrateBox(c), kEffectGroup);
      if (!id) {
        ShowcaseLog(s, "Culling off: a query was not made");
        return false;
      }
      Queries.push_back(id);
    }
    return true;
  }

  // The monitor's view draws every crate.
  void Draw(TShowcase& s, TPass pass) override {
    std::vector<bool> visible(kCount, true);
    if (pass == TPass::Window) {
      // Everything that can hide a crate is drawn by now.
      s.Occlusion->DisableWrites();
      s.Occlusion->TestQueries(Queries.data(), static_cast<int32_t>(Queries.size()) - 1);
      s.Occlusion->EnableWrites();
      Culled = 0;
      for (int i = 0; i < kCount; ++i) {
        visible[i] = s.Occlusion->GetResult(Queries[i]) > 0;
        if (!visible[i]) ++Culled;
      }
    }
    DrawCrates(s, visible);
  }

  // Without the queries every crate is drawn.
  void DrawOff(TShowcase& s, TPass pass) override {
    if (pass == TPass::Window) Culled = 0;
    DrawCrates(s, std::vector<bool>(kCount, true));
  }

  void Free(TShowcase& s) override { s.Occlusion->DeleteQueryGroup(kEffectGroup); }

  std::string Status() const override {
    return "Culled: " + std::to_string(Culled) + " of " + std::to_string(kCount) + " crates";
  }

 private:
  void DrawCrates(TShowcase& s, const std::vector<bool>& visible) {
    BeginLitWorld(s.GL);
    Surface(s.GL, s.Texture, Crate, 0.65f, 0.47f, 0.24f);
    for (int i = 0; i < kCount; ++i)
      if (visible[i]) {
        TBox b = CrateBox(kCrates[i]);
        DrawBox(s.GL, {b.P1.X, b.P1.Y, b.P1.Z}, {b.P2.X, b.P2.Y, b.P2.Z});
      }
    s.Texture->Disable();
    EndLitWorld(s.GL);
  }

  uint32_t Crate = TEXTURE_FAILED;
  std::vector<uint32_t> Queries;
  int Culled = 0;
};

}  // namespace

std::unique_ptr<TEffect> MakeCulling() { return std::unique_ptr<TEffect>(new TCulling()); }

}  // namespace demo
