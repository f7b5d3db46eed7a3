// 2D textures from a file: the example writes a small TGA picture, loads it
// with mip-maps, picks a filter and draws it twice, once with each filter.
#include <cstdio>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture> textures;
uint32_t sharp = TEXTURE_FAILED, smooth = TEXTURE_FAILED;

// An uncompressed 24-bit TGA of 4 x 4 pixels, bottom row first as the format
// usually stores it: the left half orange, the right half blue.
void WritePicture(const char* path) {
  unsigned char header[18] = {0, 0, 2};
  header[12] = 4;   // width
  header[14] = 4;   // height
  header[16] = 24;  // bits a pixel
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fwrite(header, 1, sizeof header, f);
  for (int i = 0; i < 16; ++i) {
    const unsigned char orange[3] = {40, 140, 250}, blue[3] = {200, 60, 20};  // B, G, R
    std::fwrite(i % 4 < 2 ? orange : blue, 1, 3, f);
  }
  std::fclose(f);
}

void Quad(uint32_t texture, float x) {
  textures->Bind(texture);
  gl->BeginPrimitive(VT_GL_QUADS);
  const float corners[4][4] = {{0, 0, x, 120}, {1, 0, x + 240, 120}, {1, 1, x + 240, 360}, {0, 1, x, 360}};
  for (const auto& c : corners) {
    gl->TexCoord2(c[0], c[1]);
    gl->Vertex2(c[2], c[3]);
  }
  gl->EndPrimitive();
}

void VT_CALL Init() {
  WritePicture("stripes.tga");
  // The same file twice under two names; an empty name would name it
  // "stripes.tga", the file name without its directories.
  sharp = textures->LoadFromFile(TText("stripes.tga"), 1, 1, 0, TText("sharp"));
  smooth = textures->LoadFromFile(TText("stripes.tga"), 1, 1, 0, TText("smooth"));
  textures->SetFilter(VT_FILTER_NEAREST, sharp);
  textures->SetFilter(VT_FILTER_TRILINEAR, smooth);
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  textures->Enable();
  Quad(sharp, 40);
  Quad(smooth, 360);
  textures->Disable();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { textures->FreeGroup(0); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture(textures.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
