// Packages: resources read from "*.pkz" files made by the packer, through
// the same lookup that finds loose files. Make the package first:
//
//     packer create Data/art.pkz art/      (art/ holds sign.tga and note.txt)
//
// A name is spelled as the directory given to AddPackages, a "\" and the
// entry's name; a loose file of that name would win over the entry.
#include <cstring>

#include "../common/example.h"

namespace {

Ref<IEngine> engine;
Ref<IOpenGL> gl;
Ref<ITexture> textures;
Ref<IFileSystem> files;
uint32_t sign = TEXTURE_FAILED;
char note[64] = "(no note)";

void VT_CALL Init() {
  files->AddPackages(TText("Data"));
  sign = textures->LoadFromFile(TText("Data\\sign.tga"), 1, 1, 0, TText(""));
  // Any entry can be read as a stream, here a line of text.
  Ref<ICustomStream> stream;
  files->OpenFile(TText("Data\\note.txt"), stream.Out());
  if (stream) {
    int32_t n = stream->Read(note, sizeof note - 1);
    note[n > 0 ? n : 0] = 0;
    if (char* end = std::strchr(note, '\n')) *end = 0;
  }
}

void VT_CALL Render() {
  gl->Clear(1, 1);
  gl->Begin2D();
  textures->Enable();
  textures->Bind(sign);
  gl->BeginPrimitive(VT_GL_QUADS);
  const float corners[4][4] = {{0, 0, 120, 100}, {1, 0, 520, 100}, {1, 1, 520, 400}, {0, 1, 120, 400}};
  for (const auto& c : corners) {
    gl->TexCoord2(c[0], c[1]);
    gl->Vertex2(c[2], c[3]);
  }
  gl->EndPrimitive();
  textures->Disable();
  gl->Color3(1, 1, 1);
  gl->PrintText(TText(note), gl->GetDefaultFont(), 120, 60);
  example::EndFrame(engine.Get());
}

void VT_CALL Finish() { textures->FreeGroup(-1); }

}  // namespace

int main(int argc, char** argv) {
  example::Start(argc, argv, engine.Out());
  engine->GetOpenGL(gl.Out());
  engine->GetTexture(textures.Out());
  engine->GetFileSystem(files.Out());
  engine->SetProc(PROC_INIT, Init);
  engine->SetProc(PROC_RENDER, Render);
  engine->SetProc(PROC_FINISH, Finish);
  engine->Run(60);
  return 0;
}
