// A fire in a brazier behind the pool: a looping particle system of
// additive flame sprites rising, cooling from yellow to a fading red.
#include "effects.h"
#include "scene.h"

namespace demo {

namespace {

// Draws a plain box as the brazier and a particle system of flames just above its rim. Init loads
// the sprite and creates the system, and returns false with a log line when either cannot be had.
// Update then steps the particles, while Draw and DrawBlended split the solid box from the flames.
const float kX = -3.0f, kZ = 5.0f, kTop = 0.7f;  // the brazier's rim

class TFire : public TEffect {
 public:
  TFire() : TEffect("Fire") {}

  bool Init(TShowcase& s) override {
    if (!s.Particles) {
      ShowcaseLog(s, "Fire off: no particle systems");
      return false;
    }
    Sprite = s.Texture->LoadFromFile(TText(s.File("flame.tga")), 1, 1, kEffectGroup, TText());
    if (Sprite == TEXTURE_FAILED) {
      ShowcaseLog(s, "Fire off: no sprite");
      return false;
    }
    Id = s.Particles->CreateSystem({1.0f, 0.85f, 0.35f, 1.0f}, {0.9f, 0.15f, 0.02f, 0.0f}, {kX, kTop + 0.05f, kZ},
                                   {0, 1.5f, 0}, {0, 0.5f, 0}, 0.2f, 0.3f, 0.1f, 1000, 350, PARTICLE_BLEND_ADD, 300, 26,
                                   {1, 0, 0}, 1, TText("fire"), kEffectGroup);
    if (Id == PARTICLES_NOT_FOUND) {
      ShowcaseLog(s, "Fire off: the particle system was not made");
      return false;
    }
    return true;
  }

  // Called from the engine's update callback, not from drawing, so a second pass in one frame does
  // not step the fire again.
  void Update(TShowcase& s) override { s.Particles->UpdateSystem(Id); }

  void Draw(TShowcase& s, TPass) override {
    BeginLitWorld(s.GL);
    s.Texture->Disable();
    s.GL->Color3(0.25f, 0.22f, 0.2f);
    DrawBox(s.GL, {kX - 0.35f, 0, kZ - 0.35f}, {kX + 0.35f, kTop, kZ + 0.35f});
    EndLitWorld(s.GL);
  }

  // The host calls this after the Draw of the effects, so the flames blend over finished solid
  // geometry.
  void DrawBlended(TShowcase& s, TPass) override {
    s.Texture->Enable();
    s.Texture->Bind(Sprite);
    s.Particles->RenderSystem(Id);
    s.Texture->Disable();
  }

  // The sprite is not freed here: it belongs to kEffectGroup, which the host frees afterwards.
  void Free(TShowcase& s) override { s.Particles->DeleteSystem(Id); }

 private:
  uint32_t Sprite = TEXTURE_FAILED;
  uint32_t Id = PARTICLES_NOT_FOUND;
};

}  // namespace

std::unique_ptr<TEffect> MakeFire() { return std::unique_ptr<TEffect>(new TFire()); }

}  // namespace demo
