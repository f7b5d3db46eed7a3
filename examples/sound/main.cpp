// Sound: a WAVE file played by a source through OpenAL, in four calls (load,
// create a source, attach, play), and the same file as music, which needs no
// OpenAL. The example writes a short tone itself. Without an OpenAL library
// or a sound device the sound calls answer 0 and the rest runs on.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<IOpenAL> sound;
uint32_t source = 0;
uint32_t musicError = 0;
std::chrono::steady_clock::time_point started;

void Put(std::FILE* f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(int((v >> (8 * i)) & 0xFF), f);
}

// Half a second of a 440 Hz tone: 16-bit mono PCM at 22,050 samples a second.
void WriteTone(const char* path) {
  const uint32_t rate = 22050, samples = rate / 2;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fputs("RIFF", f);
  Put(f, 36 + samples * 2, 4);
  std::fputs("WAVEfmt ", f);
  Put(f, 16, 4);        // the format chunk's size
  Put(f, 1, 2);         // PCM
  Put(f, 1, 2);         // one channel
  Put(f, rate, 4);      // samples a second
  Put(f, rate * 2, 4);  // bytes a second
  Put(f, 2, 2);         // bytes a sample frame
  Put(f, 16, 2);        // bits a sample
  std::fputs("data", f);
  Put(f, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    double phase = 2 * 3.14159265358979 * 440 * i / rate;
    Put(f, uint32_t(int16_t(12000 * std::sin(phase))), 2);
  }
  std::fclose(f);
}

void VT_CALL Init() {
  WriteTone("tone.wav");
  uint32_t buffer = sound->LoadSound(TText("tone.wav"), 0, TText(""));
  const TVector3 ahead = {0, 0, -1}, still = {0, 0, 0};
  source = sound->CreateSource(ahead, still, 1.0f, TText("tone"), 0);
  sound->AttachBuffer(source, buffer);
  sound->PlaySource(source);
  musicError = sound->PlayMusic("tone.wav", 0);  // 0, or the multimedia control interface's error
  started = std::chrono::steady_clock::now();
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  char line[64];
  std::snprintf(line, sizeof line, "source %u, music %s", unsigned(source), musicError ? "failed" : "playing");
  gl->Color3(1, 1, 1);
  gl->PrintText(TText(line), gl->GetDefaultFont(), 20, 30);
  // The tone lasts half a second: counted frames end no earlier than that.
  if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(600)) {
    Ref<IInput> input;
    engine->GetInput(input.Out());
    if (!input->IsKeyDown(VT_KEY_ESCAPE)) {
      gl->Flip();
      return;
    }
  }
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() {
  sound->StopMusic();
  sound->StopGroup(-1);
}

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetOpenAL(sound.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
