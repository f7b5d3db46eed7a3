// Sound: the wind, a looping OpenAL source at the fire, heard from where the
// camera stands, and a looping tune through the music player. Both files
// are made by the build. Where OpenAL could not be loaded, or has no sound
// device, the sound manager gives no source: the effect is missing (the
// engine's log says which of the two in its OAL lines).
#include <string>

#include "effects.h"

namespace demo {

namespace {

class TSound : public TEffect {
 public:
  TSound() : TEffect("Sound") {}

  bool Init(TShowcase& s) override {
    if (!s.Sound) {
      ShowcaseLog(s, "Sound off: no sound manager");
      return false;
    }
    Source = s.Sound->CreateSource({-3.0f, 1.0f, 5.0f}, {0, 0, 0}, 0.7f, TText("wind"), kEffectGroup);
    if (Source == 0) {
      ShowcaseLog(s, "Sound off: no OpenAL source (OpenAL missing, or no sound device)");
      s.Sound->DeleteSource(Source);  // a manager without a device still listed it
      return false;
    }
    Buffer = s.Sound->LoadSound(TText(s.File("wind.wav")), kEffectGroup, TText());
    s.Sound->AttachBuffer(Source, Buffer);
    s.Sound->SetSourceLooping(Source, 1);
    ShowcaseLog(s, "Sound: wind.wav in buffer " + std::to_string(Buffer) + ", source " + std::to_string(Source));
    Resume(s);
    return true;
  }

  void Update(TShowcase& s) override {
    TVector3 eye = s.Camera->GetPosition();
    s.Sound->SetListenerPosition(eye);
  }

  void Pause(TShowcase& s) override {
    s.Sound->StopSource(Source);
    s.Sound->StopMusic();
  }

  void Resume(TShowcase& s) override {
    s.Sound->PlaySource(Source);
    // The music player reads files, not package entries: the track lies
    // loose beside the package.
    uint32_t code = s.Sound->PlayMusic(s.File("music.wav").c_str(), 1);
    ShowcaseLog(s, "Music: music.wav, player code " + std::to_string(code));
  }

  void Free(TShowcase& s) override {
    Pause(s);
    s.Sound->DeleteSource(Source);
    s.Sound->DeleteBuffer(Buffer);
  }

 private:
  uint32_t Buffer = 0, Source = 0;
};

}  // namespace

std::unique_ptr<TEffect> MakeSound() { return std::unique_ptr<TEffect>(new TSound()); }

}  // namespace demo
