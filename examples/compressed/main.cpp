// Compressed textures: an S3TC (DXT1) DDS file goes to the driver as it is
// stored, without decoding. The example writes an 8 x 8 file of four blocks,
// red on the left, blue on the right, and draws it.
#include <cstdint>
#include <cstdio>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture> textures;
Ref<ITextureCompressed> compressed;
uint32_t picture = TEXTURE_FAILED;

void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

void WriteDds(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fwrite("DDS ", 1, 4, f);
  const uint32_t header[31] = {
      124,
      0x1 | 0x2 | 0x4 | 0x1000 | 0x80000,  // size; caps, height, width, pixel format, linear size
      8,
      8,
      32,
      0,
      0,  // height, width, bytes of level 0, depth, mip-maps
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,  // reserved
      32,
      0x4,
      0x31545844u,  // pixel format: size, FOURCC, "DXT1"
      0,
      0,
      0,
      0,
      0,  // bit count and masks
      0x1000,
      0,
      0,
      0,
      0};  // caps: a texture
  for (uint32_t v : header) Put32(f, v);
  // Blocks in rows: top left, top right, bottom left, bottom right. Each is
  // two RGB565 colours and sixteen 2-bit indices, all 0: the first colour.
  const uint16_t red = 0xF800, blue = 0x001F;
  const uint16_t firsts[4] = {red, blue, red, blue};
  for (uint16_t c : firsts) {
    const unsigned char block[8] = {uint8_t(c), uint8_t(c >> 8), 0, 0, 0, 0, 0, 0};
    std::fwrite(block, 1, sizeof block, f);
  }
  std::fclose(f);
}

void VT_CALL Init() {
  WriteDds("blocks.dds");
  picture = compressed->LoadCompressed2D(TText("blocks.dds"), 0, 1, 0, TText(""));
  textures->SetFilter(VT_FILTER_NEAREST, picture);  // a compressed 2D texture is a 2D texture
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  textures->Enable();
  textures->Bind(picture);
  gl->BeginPrimitive(VT_GL_QUADS);
  const float corners[4][4] = {{0, 0, 120, 80}, {1, 0, 520, 80}, {1, 1, 520, 400}, {0, 1, 120, 400}};
  for (const auto& c : corners) {
    gl->TexCoord2(c[0], c[1]);
    gl->Vertex2(c[2], c[3]);
  }
  gl->EndPrimitive();
  textures->Disable();
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { textures->FreeGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture(textures.Out());
  engine->GetTextureCompressed(compressed.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
