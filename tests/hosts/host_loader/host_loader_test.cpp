// Behaves as a real host: loads the built library, resolves the exports by
// name and drives the engine through vtable slot numbers only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/host_loader/library.h"
#include "support/slots.h"
#include "vortaine/abi.h"
#include "vortaine/text.h"
#include "vortaine/version.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

template <class R, class... Args>
R Slot(void* object, int slot, Args... args) {
  typedef R(VT_CALL * Fn)(void*, Args...);
  return (*reinterpret_cast<Fn**>(object))[slot](object, args...);
}

std::vector<std::string> LogLines() {
  std::vector<std::string> lines;
  FILE* f = std::fopen("SysLog.log", "rb");
  if (!f) return lines;
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  size_t start = 0, at;
  while ((at = bytes.find("\r\n", start)) != std::string::npos) {
    lines.push_back(bytes.substr(start, at - start));
    start = at + 2;
  }
  if (start < bytes.size()) lines.push_back("unterminated: " + bytes.substr(start));
  return lines;
}

// "[------15]" and the like: dashes, then at least one digit, in 8 columns.
bool IsTimeColumn(const std::string& column) {
  if (column.size() != 10 || column.front() != '[' || column.back() != ']') return false;
  size_t i = 1;
  while (i < 9 && column[i] == '-') ++i;
  if (i == 9) return false;
  for (; i < 9; ++i)
    if (!std::isdigit(static_cast<unsigned char>(column[i]))) return false;
  return true;
}

// Lines the engine writes after its banner: the time column, then the rest.
void ExpectTimedLine(const std::string& line, const std::string& rest) {
  ASSERT_GE(line.size(), 10u) << line;
  EXPECT_TRUE(IsTimeColumn(line.substr(0, 10))) << line;
  EXPECT_EQ(line.substr(10), rest);
}

const char kBanner[] = "---===<<<Vortaine v 1.9a>>>===---";

TEST(HostLoader, DrivesTheEngineThroughExportsAndSlots) {
  {
    std::ofstream old("SysLog.log", std::ios::binary);
    old << "the last run's log\r\n";
  }
  host::Library library(VT_LIBRARY_NAME);
  ASSERT_TRUE(library.Loaded()) << VT_LIBRARY_NAME;
  std::vector<std::string> atLoad = LogLines();
  EXPECT_TRUE(atLoad.empty());  // loading the library starts an empty log

  typedef void(VT_CALL * InitProc)(void** out);
  InitProc init = reinterpret_cast<InitProc>(library.Symbol("VortaineInit"));
  ASSERT_NE(init, nullptr);
  for (const char* name :
       {"VortaineInit_mode", "CreateFileStream", "CreateMemoryStream", "DeleteFileStream", "DeleteMemoryStream"})
    EXPECT_NE(library.Symbol(name), nullptr) << name;

  void* engine = nullptr;
  init(&engine);
  ASSERT_NE(engine, nullptr);
  EXPECT_STREQ(Slot<const char*>(engine, 26), "Vortaine v 1.9a");  // GetVersion
  EXPECT_EQ(Slot<int32_t>(engine, 23), 0);                         // GetFPS

  // The rendering device: made after the window, on the real driver.
  void* gl = nullptr;
  Slot<void, void**>(engine, 8, &gl);  // GetOpenGL
  ASSERT_NE(gl, nullptr);
  EXPECT_NE(Slot<TBool>(gl, 57), 0);      // HasMultitexture: Mesa has it
  EXPECT_NE(Slot<uint32_t>(gl, 12), 0u);  // GetDefaultFont
  Slot<void, TBool, TBool>(gl, 3, 1, 1);  // Clear
  EXPECT_EQ(Slot<uint32_t>(gl, 2), 1u);   // Release: the engine's own reference is left

  void* log = nullptr;
  Slot<void, void**>(engine, 4, &log);  // GetLog
  ASSERT_NE(log, nullptr);
  TText tag("HOST"), text("hello from the host"), status("Ok");
  Slot<void, PText, PText>(log, 4, tag.Handle(), text.Handle());                          // PrintTag
  Slot<void, PText, PText, PText>(log, 5, tag.Handle(), text.Handle(), status.Handle());  // PrintStatus

  // A memory stream made by the host through the export, named by the host,
  // its name read back as a text the engine made.
  typedef void(VT_CALL * CreateMemoryProc)(void** out);
  void* stream = nullptr;
  reinterpret_cast<CreateMemoryProc>(library.Symbol("CreateMemoryStream"))(&stream);
  ASSERT_NE(stream, nullptr);
  Slot<void, PText>(stream, 9, TText(".TGA").Handle());
  TText name = TText::Adopt(Slot<PText>(stream, 8));
  EXPECT_EQ(name.Str(), ".TGA");
  EXPECT_EQ(Slot<uint32_t>(stream, 2), 0u);  // Release destroys it

  // The math library and the camera, records passed by value.
  void* math = nullptr;
  Slot<void, void**>(engine, 22, &math);  // GetMath
  ASSERT_NE(math, nullptr);
  struct Vec3 {
    float X, Y, Z;
  };
  EXPECT_EQ((Slot<float, Vec3, Vec3>(math, 26, Vec3{1, 2, 3}, Vec3{4, 6, 3})), 5.0f);  // Distance3
  void* camera = nullptr;
  Slot<void, void**>(engine, 21, &camera);  // GetCamera
  ASSERT_NE(camera, nullptr);
  Slot<void, Vec3>(camera, 7, Vec3{1, 2, 3});          // SetPosition
  Vec3 p = vt_test::CallRecordSlot<Vec3>(camera, 11);  // GetPosition
  EXPECT_TRUE(p.X == 1 && p.Y == 2 && p.Z == 3);

  // The particle systems: seventeen arguments, colours and vectors by value.
  void* particles = nullptr;
  Slot<void, void**>(engine, 18, &particles);  // GetParticleSystem
  ASSERT_NE(particles, nullptr);
  struct Vec4 {
    float X, Y, Z, W;
  };
  uint32_t system = Slot<uint32_t, Vec4, Vec4, Vec3, Vec3, Vec3, float, float, float, int32_t, int32_t, uint8_t,
                         int32_t, float, Vec3, TBool, PText, int32_t>(
      particles, 3, Vec4{1, 0, 0, 1}, Vec4{0, 0, 1, 0}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 0}, 1.0f, 0.0f, 0.0f,
      500, 0, uint8_t(2), 10, 4.0f, Vec3{1, 0, 0}, TBool(0), TText("Host").Handle(), 3);  // CreateSystem
  EXPECT_EQ(system, 1u);
  EXPECT_EQ((Slot<uint32_t, PText>(particles, 4, TText("Host").Handle())), 1u);            // FindSystem
  EXPECT_EQ((Slot<uint32_t, PText>(particles, 4, TText("Guest").Handle())), 0xFFFFFFFFu);  // none
  Slot<void, uint32_t>(particles, 8, system);                                              // UpdateSystem
  Slot<void, int32_t>(particles, 6, 3);                                                    // DeleteGroup
  EXPECT_EQ((Slot<uint32_t, PText>(particles, 4, TText("Host").Handle())), 0xFFFFFFFFu);
  EXPECT_EQ(Slot<uint32_t>(particles, 2), 1u);  // Release: the engine's reference is left

  // The file system through its slots: a name found nowhere gives null.
  void* fileSystem = nullptr;
  Slot<void, void**>(engine, 7, &fileSystem);  // GetFileSystem
  ASSERT_NE(fileSystem, nullptr);
  Slot<void, PText>(fileSystem, 3, TText("no-such-directory").Handle());  // AddPackages
  void* found = nullptr;
  Slot<void, PText, void**>(fileSystem, 5, TText("no-such-directory\\x.tga").Handle(), &found);  // OpenFile
  EXPECT_EQ(found, nullptr);
  Slot<void>(fileSystem, 4);                     // ClearPackages
  EXPECT_EQ(Slot<uint32_t>(fileSystem, 2), 1u);  // Release: the engine's reference is left

  // The 2D texture manager through its slots: a name no texture has gives -1.
  void* texture = nullptr;
  Slot<void, void**>(engine, 9, &texture);  // GetTexture
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ((Slot<uint32_t, PText>(texture, 4, TText("nothing").Handle())), 0xFFFFFFFFu);  // FindByName
  EXPECT_EQ(Slot<uint32_t>(texture, 2), 1u);  // Release: the engine's reference is left
  void* compressed = nullptr;
  Slot<void, void**>(engine, 12, &compressed);  // GetTextureCompressed
  ASSERT_NE(compressed, nullptr);
  Slot<void>(compressed, 1);                     // AddRef
  EXPECT_EQ(Slot<uint32_t>(compressed, 2), 2u);  // Release: the host's other and the engine's are left
  EXPECT_EQ(Slot<uint32_t>(compressed, 2), 1u);
  // The 1D, 3D and cube managers answer their identities; unknown names give
  // -1, -1 and 0.
  const TGuid identities[] = {{0x9076868D, 0xA0E2, 0x4127, {0x9F, 0xEE, 0x2A, 0x83, 0x5C, 0xB4, 0xB0, 0xD1}},
                              {0x33AEB29A, 0xE6E2, 0x43A8, {0x99, 0x5F, 0x8A, 0x42, 0x00, 0xA7, 0x3D, 0xC8}},
                              {0xF6E618CD, 0xA2B0, 0x468C, {0x93, 0x4F, 0x7F, 0xA4, 0xE0, 0x0E, 0xAC, 0xAC}}};
  for (int getter : {10, 11, 13}) {
    void* manager = nullptr;
    Slot<void, void**>(engine, getter, &manager);
    ASSERT_NE(manager, nullptr) << getter;
    void* same = nullptr;
    const TGuid& identity = identities[getter == 13 ? 2 : getter - 10];
    EXPECT_EQ((Slot<int32_t, const TGuid&, void**>(manager, 0, identity, &same)), VT_S_OK) << getter;
    EXPECT_EQ(same, manager);
    Slot<uint32_t>(manager, 2);
    int find = getter == 13 ? 5 : 4;
    EXPECT_EQ((Slot<uint32_t, PText>(manager, find, TText("nothing").Handle())), getter == 13 ? 0u : 0xFFFFFFFFu);
    EXPECT_EQ(Slot<uint32_t>(manager, 2), 1u);  // the engine's reference is left
  }

  // The frame-buffer, shader-program and occlusion managers: each answers its
  // own identifier and works on the real driver.
  struct Gpu {
    int getter;
    TGuid iid;
  } gpu[] = {
      {16, {0x14F035A9, 0x699D, 0x44E8, {0xB6, 0xB9, 0x52, 0x3F, 0x92, 0x77, 0x4B, 0xA8}}},
      {17, {0x0812E8A8, 0x2827, 0x4526, {0xAA, 0xFB, 0xCA, 0x47, 0xEA, 0x5A, 0xCE, 0x69}}},
      {19, {0xC9269547, 0x3940, 0x4A69, {0xB3, 0x5F, 0xD9, 0xE9, 0x9A, 0x53, 0x0E, 0xAC}}},
  };
  void* managers[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) {
    Slot<void, void**>(engine, gpu[i].getter, &managers[i]);
    ASSERT_NE(managers[i], nullptr) << gpu[i].getter;
    void* same = nullptr;
    EXPECT_EQ((Slot<int32_t, const TGuid&, void**>(managers[i], 0, gpu[i].iid, &same)), VT_S_OK);
    EXPECT_EQ(same, managers[i]);
    Slot<uint32_t>(managers[i], 2);
  }
  // FindFBO, CreateProgram, FindProgram, CreateQuery, GetQueryBox.
  EXPECT_EQ((Slot<uint32_t, PText>(managers[0], 4, TText("none").Handle())), 0xFFFFFFFFu);
  uint32_t program = Slot<uint32_t, PText>(managers[1], 3, TText("host").Handle());
  EXPECT_NE(program, 0u);
  EXPECT_EQ((Slot<int32_t, PText>(managers[1], 4, TText("host").Handle())), static_cast<int32_t>(program));
  struct Box {
    float X1, Y1, Z1, X2, Y2, Z2;
  } box = {1, 2, 3, 4, 5, 6}, back = {0, 0, 0, 0, 0, 0};
  uint32_t query = Slot<uint32_t, Box, int32_t>(managers[2], 3, box, 0);  // the box by value
  EXPECT_NE(query, 0u);
  Slot<void, uint32_t, Box&>(managers[2], 5, query, back);
  EXPECT_TRUE(back.X1 == 1 && back.Z2 == 6);
  for (void* m : managers) EXPECT_EQ(Slot<uint32_t>(m, 2), 1u);  // the engine's reference is left

  // The model and buffer managers through their slots: unknown names, and a
  // model file that is not there.
  void* model = nullptr;
  Slot<void, void**>(engine, 14, &model);  // GetModel
  ASSERT_NE(model, nullptr);
  EXPECT_EQ((Slot<int32_t, PText>(model, 4, TText("nothing").Handle())), -1);  // FindModel
  EXPECT_EQ((Slot<int32_t, PText, int32_t, TBool, PText>(model, 5, TText("no-such.mdl").Handle(), 0, 0, nullptr)),
            0);  // LoadModel
  void* buffers = nullptr;
  Slot<void, void**>(engine, 15, &buffers);  // GetVertexBufferObject
  ASSERT_NE(buffers, nullptr);
  EXPECT_EQ((Slot<int32_t, PText>(buffers, 5, TText("nothing").Handle())), -1);  // FindBuffer
  EXPECT_EQ(Slot<uint32_t>(model, 2), 1u);  // Release: the engine's reference is left
  EXPECT_EQ(Slot<uint32_t>(buffers, 2), 1u);

  // The engine's last reference: it lets its managers go, last made first;
  // those the host still holds live on.
  EXPECT_EQ(Slot<uint32_t>(engine, 2), 0u);
  EXPECT_EQ(Slot<uint32_t>(math, 2), 0u);
  EXPECT_EQ(Slot<uint32_t>(camera, 2), 0u);
  EXPECT_EQ(Slot<uint32_t>(log, 2), 0u);  // the log's: closing banner

  // The texture managers' lines: created after the device, freed with the
  // engine, last made first.
  std::vector<std::string> all, textures, gpuLines, geometry, sound;
  size_t cameraInit = 0, soundInit = 0;
  for (const std::string& line : LogLines()) {
    std::string tag = line.substr(std::min<size_t>(10, line.size()), 6);
    size_t index = all.size() + textures.size() + gpuLines.size() + geometry.size() + sound.size();
    if (tag == "[-CAM]" && line.find("INIT") != std::string::npos) cameraInit = index;
    if (tag == "[-OAL]" && line.find("INIT") != std::string::npos) soundInit = index;
    bool texture = tag == "[TX1D]" || tag == "[TX2D]" || tag == "[TX3D]" || tag == "[-TXC]" || tag == "[-TXQ]";
    if (tag == "[-FBO]" || tag == "[-VFP]" || tag == "[-OCC]")
      gpuLines.push_back(line);
    else if (tag == "[-MDL]" || tag == "[-VBO]")
      geometry.push_back(line);
    else
      (texture ? textures : tag == "[-OAL]" ? sound : all).push_back(line);
  }
  // Made in this order after the texture managers, freed with the engine,
  // last made first.
  ASSERT_EQ(gpuLines.size(), 7u);
  ExpectTimedLine(gpuLines[0], "[-FBO]\t--==INIT==--");
  ExpectTimedLine(gpuLines[1], "[-VFP]\t--==INIT==--");
  ExpectTimedLine(gpuLines[2], "[-OCC]\t--==INIT==--");
  EXPECT_NE(gpuLines[3].find("Program ID: " + std::to_string(program)), std::string::npos) << gpuLines[3];
  ExpectTimedLine(gpuLines[4], "[-OCC]\t--==FREE==--");
  ExpectTimedLine(gpuLines[5], "[-VFP]\t--==FREE==--");
  ExpectTimedLine(gpuLines[6], "[-FBO]\t--==FREE==--");
  ASSERT_EQ(geometry.size(), 5u);
  ExpectTimedLine(geometry[0], "[-MDL]\t--==INIT==--");
  ExpectTimedLine(geometry[1], "[-VBO]\t--==INIT==--");
  ExpectTimedLine(geometry[2], "[-MDL][----------------------Model: \"no-such.mdl\"][--Failed]");
  ExpectTimedLine(geometry[3], "[-VBO]\t--==FREE==--");
  ExpectTimedLine(geometry[4], "[-MDL]\t--==FREE==--");
  // The sound manager is made last and freed first. Without OpenAL it says
  // so before its INIT line and logs nothing at its end.
  ASSERT_EQ(sound.size(), 2u);
  if (sound[0].find("Can't init OpenAL") != std::string::npos) {
    ExpectTimedLine(sound[1], "[-OAL]\t--==INIT==--");
  } else {
    ExpectTimedLine(sound[0], "[-OAL]\t--==INIT==--");
    ExpectTimedLine(sound[1], "[-OAL]\t--==FREE==--");
  }
  EXPECT_GT(soundInit, cameraInit);
  const char* textureLines[] = {
      "[TX1D]\t--==INIT==--", "[TX2D]\t--==INIT==--", "[TX3D]\t--==INIT==--", "[-TXC]\t--==INIT==--",
      "[-TXQ]\t--==INIT==--", "[-TXQ]\t--==FREE==--", "[-TXC]\t--==FREE==--", "[TX3D]\t--==FREE==--",
      "[TX2D]\t--==FREE==--", "[TX1D]\t--==FREE==--",
  };
  ASSERT_EQ(textures.size(), std::size(textureLines));
  for (size_t i = 0; i < textures.size(); ++i) ExpectTimedLine(textures[i], textureLines[i]);
  // The device's lines (the driver's between its INIT and FREE lines) come
  // as one block right after the window's; the rest is checked line by line.
  // Its FREE line comes with the engine's end, after the host's lines.
  std::vector<std::string> device, lines;
  std::vector<size_t> at;
  for (size_t i = 0; i < all.size(); ++i) {
    bool ogl = all[i].compare(std::min<size_t>(10, all[i].size()), 6, "[-OGL]") == 0;
    (ogl ? device : lines).push_back(all[i]);
    if (ogl) at.push_back(i);
  }
  ASSERT_GE(device.size(), 3u);
  size_t firstDevice = at.front(), lastCreation = at[at.size() - 2];
  EXPECT_EQ(lastCreation - firstDevice + 2, device.size());
  EXPECT_EQ(firstDevice, 6u);
  ExpectTimedLine(device.front(), "[-OGL]\t--==INIT==--");
  ExpectTimedLine(all[firstDevice + 5], "[-OGL][-----------------------GL_ARB_multitexture][------Ok]");
  ExpectTimedLine(device.back(), "[-OGL]\t--==FREE==--");
  // After the creation of the particle systems, the math library and the
  // camera, and the host's and the particle systems' lines.
  EXPECT_EQ(at.back(), lastCreation + 8);

  const char* timed[] = {
      "[-INP]	--==INIT==--",
      "[FSYS]	--==INIT==--",
      "[-WND]	--==INIT==--",
      "[-WND][-----------------Window class registration][------Ok]",
      "[-WND][---------------------------Window creation][------Ok]",
      "[-PTS]	--==INIT==--",
      "[MATH]	--==INIT==--",
      "[-CAM]	--==INIT==--",
      "[HOST]	hello from the host",
      "[HOST][-----------------------hello from the host][------Ok]",
      "[-PTS][------------------------------System: Host][Compiled]",
      "[-PTS]	--==FREE==--",
      "[-WND]	--==FREE==--",
      "[FSYS]	--==FREE==--",
      "[-INP]	--==FREE==--",
      "[MATH]	--==FREE==--",
      "[-CAM]	--==FREE==--",
  };
  ASSERT_EQ(lines.size(), std::size(timed) + 2);
  EXPECT_EQ(lines.front(), kBanner);
  for (size_t i = 0; i < std::size(timed); ++i) ExpectTimedLine(lines[i + 1], timed[i]);
  EXPECT_EQ(lines.back(), kBanner);
}

// The release as the header gives it, the engine names it and the library
// file carries it: on Linux in its file name behind the soname link
// (libvortaine.so.1 -> libvortaine.so.1.9.0), on Windows in the DLL's version
// resource.
TEST(HostLoader, HeaderEngineAndLibraryNameOneRelease) {
  const std::string numbers = std::to_string(VORTAINE_VERSION_MAJOR) + "." + std::to_string(VORTAINE_VERSION_MINOR);
  EXPECT_EQ(std::string(VORTAINE_VERSION_TEXT).rfind(numbers, 0), 0u) << VORTAINE_VERSION_TEXT;
  EXPECT_EQ(VORTAINE_VERSION, VORTAINE_VERSION_MAJOR * 10000 + VORTAINE_VERSION_MINOR * 100 + VORTAINE_VERSION_PATCH);
  {
    host::Library library(VT_LIBRARY_NAME);
    ASSERT_TRUE(library.Loaded()) << VT_LIBRARY_NAME;
    typedef void(VT_CALL * InitProc)(void** out);
    void* engine = nullptr;
    reinterpret_cast<InitProc>(library.Symbol("VortaineInit"))(&engine);
    ASSERT_NE(engine, nullptr);
    EXPECT_STREQ(Slot<const char*>(engine, 26), "Vortaine v " VORTAINE_VERSION_TEXT);  // GetVersion
    Slot<uint32_t>(engine, 2);                                                         // Release
  }
#if defined(_WIN32)
  DWORD ignored = 0, size = GetFileVersionInfoSizeA(VT_LIBRARY_NAME, &ignored);
  ASSERT_GT(size, 0u) << "no version resource in " << VT_LIBRARY_NAME;
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(VT_LIBRARY_NAME, 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(VORTAINE_VERSION_MAJOR << 16 | VORTAINE_VERSION_MINOR));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(VORTAINE_VERSION_PATCH << 16));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  char* text = nullptr;
  ASSERT_TRUE(
      VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&text), &length));
  EXPECT_STREQ(text, VORTAINE_VERSION_TEXT);
#else
  const std::string file = VT_LIBRARY_NAME;
  const std::string release = "." + numbers + "." + std::to_string(VORTAINE_VERSION_PATCH);
  ASSERT_GT(file.size(), release.size());
  EXPECT_EQ(file.substr(file.size() - release.size()), release) << file;
  const std::string soname =
      file.substr(0, file.size() - release.size()) + "." + std::to_string(VORTAINE_VERSION_MAJOR);
  char target[4096] = {0};
  ssize_t n = readlink(soname.c_str(), target, sizeof target - 1);
  ASSERT_GT(n, 0) << soname << " is not a link";
  EXPECT_EQ(file.substr(file.rfind('/') + 1), std::string(target, static_cast<size_t>(n)));
#endif
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
