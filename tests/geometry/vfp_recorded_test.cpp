// The shader-program manager on the recording GL stand-in: the exact calls of
// each operation, the program list's rules, how shader files are read, and a
// driver without shader objects.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/gpu_test_support.h"
#include "io/sys_classes.h"
#include "support/gl_recorder.h"
#include "support/packages.h"
#include "support/scratch_dir.h"

using namespace vt_test;
using std::string;
using std::vector;

namespace {

GLhandleARB g_nextProgram, g_nextShader;
std::map<GLhandleARB, GLint> g_status;  // compile or link status by object; 1 when not given
std::map<string, GLint> g_locations;    // uniform and attribute locations by name; -1 when not given

GLhandleARB VT_GLAPI NewProgram() { return g_nextProgram++; }
GLhandleARB VT_GLAPI NewShader(GLenum) { return g_nextShader++; }
void VT_GLAPI Status(GLhandleARB object, GLenum, GLint* out) {
  auto it = g_status.find(object);
  *out = it == g_status.end() ? 1 : it->second;
}
GLint VT_GLAPI Location(GLhandleARB, const GLcharARB* name) {
  auto it = g_locations.find(name);
  return it == g_locations.end() ? -1 : it->second;
}
// The source the driver was given, as one more recorded line.
void VT_GLAPI Source(GLhandleARB, GLsizei count, const GLcharARB** text, const GLint* lengths) {
  GLRecorder::Current->Calls.push_back("source " + std::to_string(count) + (lengths ? " with lengths" : "") + " \"" +
                                       text[0] + "\"");
}

class RecordedPrograms : public RecordedGpu {
 protected:
  void SetUp() override {
    g_nextProgram = 0x100;
    g_nextShader = 0x200;
    g_status.clear();
    g_locations.clear();
    rec.Behave.glCreateProgramObjectARB = NewProgram;
    rec.Behave.glCreateShaderObjectARB = NewShader;
    rec.Behave.glGetObjectParameterivARB = Status;
    rec.Behave.glGetUniformLocationARB = Location;
    rec.Behave.glGetAttribLocationARB = Location;
    rec.Behave.glShaderSourceARB = Source;
    RecordedGpu::SetUp();
    vfp = managers->vfp;
  }
  vector<string> Lines() { return TaggedLines("VFP"); }

  vt::TVertexFragmentProgram* vfp = nullptr;
};

TEST_F(RecordedPrograms, LoadProgramCompilesTheFragmentShaderFirstThenLinksAndDeletesBoth) {
  FreshDirectory("Shaders");
  WriteFileBytes("Shaders\\water.vsh", "void main() { gl_Position = gl_Vertex; }");
  WriteFileBytes("Shaders\\water.fsh", "void main() { gl_FragColor = vec4(1.0); }");
  size_t mark = rec.Calls.size();
  uint32_t program = vfp->LoadProgram(TText("Shaders\\water"), TText(""));
  EXPECT_EQ(program, 0x100u);
  EXPECT_EQ(rec.Since(mark), (vector<string>{
                                 "glCreateProgramObjectARB()",
                                 "glCreateShaderObjectARB(0x8b30)",
                                 "glShaderSourceARB(0x200, 1, p, p)",
                                 "source 1 \"void main() { gl_FragColor = vec4(1.0); }\"",
                                 "glCompileShaderARB(0x200)",
                                 "glGetObjectParameterivARB(0x200, 0x8b81, p)",
                                 "glCreateShaderObjectARB(0x8b31)",
                                 "glShaderSourceARB(0x201, 1, p, p)",
                                 "source 1 \"void main() { gl_Position = gl_Vertex; }\"",
                                 "glCompileShaderARB(0x201)",
                                 "glGetObjectParameterivARB(0x201, 0x8b81, p)",
                                 "glAttachObjectARB(0x100, 0x201)",
                                 "glAttachObjectARB(0x100, 0x200)",
                                 "glLinkProgramARB(0x100)",
                                 "glGetObjectParameterivARB(0x100, 0x8b82, p)",
                                 "glDeleteObjectARB(0x201)",
                                 "glDeleteObjectARB(0x200)",
                             }));
  EXPECT_EQ(Lines(),
            (vector<string>{"--==INIT==--", "Program ID: 256: Done", "Fragment shader: \"water.fsh\" ID: 512: Done",
                            "Vertex shader: \"water.vsh\" ID: 513: Done", "Program ID: 256 link: Done"}));
  ASSERT_EQ(vfp->Table().size(), 1u);
  EXPECT_EQ(vfp->Table()[0].Name.Str(), "water");
  EXPECT_EQ(vfp->FindProgram(TText("water")), 0x100);
}

// A shader that does not compile is handed out and linked all the same; the
// program stays recorded whatever the link says.
TEST_F(RecordedPrograms, AFailedCompileAndAFailedLinkAreLoggedAndTheProgramStays) {
  WriteFileBytes("bad.vsh", "void main() {");
  WriteFileBytes("bad.fsh", "void main() { gl_FragColor = vec4(1.0); }");
  g_status[0x201] = 0;  // the vertex shader (compiled second)
  g_status[0x100] = 0;  // the link
  uint32_t program = vfp->LoadProgramFiles(TText("bad.vsh"), TText("bad.fsh"), TText("broken"));
  EXPECT_EQ(program, 0x100u);
  EXPECT_EQ(Lines(),
            (vector<string>{"--==INIT==--", "Program ID: 256: Done", "Fragment shader: \"bad.fsh\" ID: 512: Done",
                            "Vertex shader: \"bad.vsh\": Failed", "Program ID: 256 link: Failed"}));
  EXPECT_EQ(rec.Matching("glAttachObjectARB"),
            (vector<string>{"glAttachObjectARB(0x100, 0x201)", "glAttachObjectARB(0x100, 0x200)"}));
  EXPECT_EQ(vfp->FindProgram(TText("broken")), 0x100);
  vfp->FreeProgram(program);
  EXPECT_TRUE(vfp->Table().empty());
}

// What reaches the driver for each kind of file: its bytes and no more, an
// empty source for an empty file, no source at all for a file that cannot be
// read (the shader then fails, and so does a link with it), nothing for a
// kind that is neither vertex nor fragment.
TEST_F(RecordedPrograms, ShaderFilesReachTheDriverAsTheyAre) {
  WriteFileBytes("plain.vsh", "attribute float a;");
  WriteFileBytes("empty.fsh", "");
  WriteFileBytes("locked.fsh", "never read");
  WriteFileBytes("stops.fsh", string("before\0after", 12));
  FreshDirectory("Pack");
  Pack("Pack\\shaders.pkz", {{"packed.vsh", "from the package"}});
  managers->files->AddPackages(TText("Pack"));
  // A file stream holds its file exclusively: the shader's open gets a
  // stream that is not open, whose size reads -1.
  Ref<IFileStream> holder = Ref<IFileStream>::Adopt(new vt::TFileStream(TText("locked.fsh"), true));
  holder->AddRef();
  struct Case {
    const char* file;
    uint8_t kind;
    uint32_t shader;
    vector<string> calls;
    string line;
  } cases[] = {
      {"plain.vsh",
       0,
       0x200,
       {"glCreateShaderObjectARB(0x8b31)", "glShaderSourceARB(0x200, 1, p, p)", "source 1 \"attribute float a;\"",
        "glCompileShaderARB(0x200)", "glGetObjectParameterivARB(0x200, 0x8b81, p)"},
       "Vertex shader: \"plain.vsh\" ID: 512: Done"},
      {"Pack\\packed.vsh",
       0,
       0x201,
       {"glCreateShaderObjectARB(0x8b31)", "glShaderSourceARB(0x201, 1, p, p)", "source 1 \"from the package\"",
        "glCompileShaderARB(0x201)", "glGetObjectParameterivARB(0x201, 0x8b81, p)"},
       "Vertex shader: \"packed.vsh\" ID: 513: Done"},
      {"empty.fsh",
       1,
       0x202,
       {"glCreateShaderObjectARB(0x8b30)", "glShaderSourceARB(0x202, 1, p, p)", "source 1 \"\"",
        "glCompileShaderARB(0x202)", "glGetObjectParameterivARB(0x202, 0x8b81, p)"},
       "Fragment shader: \"empty.fsh\" ID: 514: Done"},
      {"stops.fsh",
       1,
       0x203,
       {"glCreateShaderObjectARB(0x8b30)", "glShaderSourceARB(0x203, 1, p, p)", "source 1 \"before\"",
        "glCompileShaderARB(0x203)", "glGetObjectParameterivARB(0x203, 0x8b81, p)"},
       "Fragment shader: \"stops.fsh\" ID: 515: Done"},
      {"Shaders\\missing.fsh",
       1,
       0x204,
       {"glCreateShaderObjectARB(0x8b30)"},
       "Fragment shader: \"missing.fsh\": Failed"},
      {"locked.fsh", 1, 0x205, {"glCreateShaderObjectARB(0x8b30)"}, "Fragment shader: \"locked.fsh\": Failed"},
      {"plain.vsh", 2, 0, {}, "Shader kind 2: \"plain.vsh\": Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    size_t mark = rec.Calls.size();
    EXPECT_EQ(vfp->CompileShader(TText(c.file), c.kind), c.shader);
    EXPECT_EQ(rec.Since(mark), c.calls);
    EXPECT_EQ(Lines().back(), c.line);
  }
}

TEST_F(RecordedPrograms, ProgramsAreNamedAfterTheirFilesWhenNoNameIsGiven) {
  struct Case {
    const char* vertexFile;
    const char* name;
  } cases[] = {
      {"Shaders\\water.vsh", "water"},
      {"a.b.vsh", "ash"},  // the four characters from the first dot go: ".b.v"
      {"Shaders\\plain", "plain"},
      {"x.vs", "x"},
  };
  for (const Case& c : cases) {
    vfp->LoadProgramFiles(TText(c.vertexFile), TText("none.fsh"), TText(""));
    EXPECT_EQ(vfp->Table().back().Name.Str(), c.name) << c.vertexFile;
  }
  vfp->LoadProgram(TText("Dir\\Sub\\glow"), TText(""));
  EXPECT_EQ(vfp->Table().back().Name.Str(), "glow");
  vfp->LoadProgram(TText("Dir\\glow"), TText("given"));
  EXPECT_EQ(vfp->Table().back().Name.Str(), "given");
}

TEST_F(RecordedPrograms, TheListFindsTheFirstNameAndMovesTheLastRecordIntoAFreedPlace) {
  uint32_t a = vfp->CreateProgram(TText("same"));
  uint32_t b = vfp->CreateProgram(TText("same"));
  uint32_t c = vfp->CreateProgram(TText("other"));
  EXPECT_EQ(vfp->FindProgram(TText("same")), static_cast<int32_t>(a));
  EXPECT_EQ(vfp->FindProgram(TText("Same")), -1);  // names compare exactly
  EXPECT_EQ(vfp->FindProgram(TText("")), -1);
  size_t mark = rec.Calls.size();
  vfp->FreeProgram(0x999);  // not in the list: nothing at all
  EXPECT_TRUE(rec.Since(mark).empty());
  vfp->FreeProgram(a);
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteObjectARB(0x100)"}));
  ASSERT_EQ(vfp->Table().size(), 2u);
  EXPECT_EQ(vfp->Table()[0].ID, c);  // the last record took the freed place
  EXPECT_EQ(vfp->Table()[1].ID, b);
  EXPECT_EQ(vfp->FindProgram(TText("same")), static_cast<int32_t>(b));
  mark = rec.Calls.size();
  vfp->LinkProgram(0x999, 0x200, 0x201);  // not in the list: nothing at all
  EXPECT_TRUE(rec.Since(mark).empty());
  managers.reset();  // the manager goes: every program left goes with it
  EXPECT_EQ(rec.Since(mark), (vector<string>{"glDeleteObjectARB(0x102)", "glDeleteObjectARB(0x101)"}));
  EXPECT_EQ(vt::g.VertexFragmentProgram, nullptr);
}

// Names go to the driver as the host wrote them, however long; the by-name
// setters look the location up on every call.
TEST_F(RecordedPrograms, SettersPassNamesAndLocationsOn) {
  const string longName = "u_" + string(300, 'x');
  g_locations = {{"tint", 3}, {"brightness", 5}, {longName, 7}};
  uint32_t p = vfp->CreateProgram(TText("p"));
  size_t mark = rec.Calls.size();
  vfp->UseProgram(p);
  vfp->SetUniform1f(p, "tint", 0.5f);
  vfp->SetUniform2f(p, "tint", 1, 2);
  vfp->SetUniform3f(p, "tint", 1, 2, 3);
  vfp->SetUniform4f(p, "tint", 1, 2, 3, 4);
  vfp->SetUniform1i(p, longName.c_str(), 9);
  vfp->SetUniform1f(p, "absent", 1);
  vfp->SetAttrib1f(p, "brightness", 0.25f);
  vfp->SetAttrib2f(p, "brightness", 1, 2);
  vfp->SetAttrib3f(p, "brightness", 1, 2, 3);
  vfp->SetAttrib3f(p, "absent", 1, 2, 3);  // location -1: no attribute is set
  vfp->UnuseProgram();
  const string l = "glGetUniformLocationARB(0x100, \"tint\")", a = "glGetAttribLocationARB(0x100, \"brightness\")";
  EXPECT_EQ(rec.Since(mark), (vector<string>{
                                 "glUseProgramObjectARB(0x100)",
                                 l,
                                 "glUniform1fARB(3, 0.5)",
                                 l,
                                 "glUniform2fARB(3, 1, 2)",
                                 l,
                                 "glUniform3fARB(3, 1, 2, 3)",
                                 l,
                                 "glUniform4fARB(3, 1, 2, 3, 4)",
                                 "glGetUniformLocationARB(0x100, \"" + longName + "\")",
                                 "glUniform1iARB(7, 9)",
                                 "glGetUniformLocationARB(0x100, \"absent\")",
                                 "glUniform1fARB(-1, 1)",
                                 a,
                                 "glVertexAttrib1fARB(0x5, 0.25)",
                                 a,
                                 "glVertexAttrib2fARB(0x5, 1, 2)",
                                 a,
                                 "glVertexAttrib3fARB(0x5, 1, 2, 3)",
                                 "glGetAttribLocationARB(0x100, \"absent\")",
                                 "glUseProgramObjectARB(0x0)",
                             }));
  mark = rec.Calls.size();
  EXPECT_EQ(vfp->GetUniformLocation(p, "tint"), 3);
  EXPECT_EQ(vfp->GetAttribLocation(p, "brightness"), 5);
  EXPECT_EQ(vfp->GetUniformLocation(p, nullptr), -1);  // no name: the driver is not asked
  vfp->SetUniform1fAt(0xDEAD, 4, 1);                   // the program argument is not used
  vfp->SetUniform2fAt(0, 4, 1, 2);
  vfp->SetUniform3fAt(0, 4, 1, 2, 3);
  vfp->SetUniform4fAt(0, 4, 1, 2, 3, 4);
  vfp->SetUniform1iAt(0, 4, -2);
  vfp->SetAttrib1fAt(0, 6, 1);
  vfp->SetAttrib2fAt(0, 6, 1, 2);
  vfp->SetAttrib3fAt(0, 6, 1, 2, 3);
  vfp->SetAttrib1fAt(0, -1, 1);
  EXPECT_EQ(rec.Since(mark), (vector<string>{
                                 "glGetUniformLocationARB(0x100, \"tint\")",
                                 "glGetAttribLocationARB(0x100, \"brightness\")",
                                 "glUniform1fARB(4, 1)",
                                 "glUniform2fARB(4, 1, 2)",
                                 "glUniform3fARB(4, 1, 2, 3)",
                                 "glUniform4fARB(4, 1, 2, 3, 4)",
                                 "glUniform1iARB(4, -2)",
                                 "glVertexAttrib1fARB(0x6, 1)",
                                 "glVertexAttrib2fARB(0x6, 1, 2)",
                                 "glVertexAttrib3fARB(0x6, 1, 2, 3)",
                             }));
}

// No shader objects: no entry point is called (they are null here), the
// creators answer 0 and say so in the log, the lookups answer -1.
TEST_F(RecordedPrograms, WithoutShaderObjectsNothingCallsTheMissingEntryPoints) {
  WithoutExtensions();
  vfp = managers->vfp;
  WriteFileBytes("there.vsh", "void main() {}");
  EXPECT_EQ(vfp->CreateProgram(TText("p")), 0u);
  EXPECT_EQ(vfp->LoadProgram(TText("there"), TText("")), 0u);
  EXPECT_EQ(vfp->LoadProgramFiles(TText("there.vsh"), TText("there.fsh"), TText("")), 0u);
  EXPECT_EQ(vfp->CompileShader(TText("there.vsh"), 0), 0u);
  EXPECT_EQ(vfp->FindProgram(TText("p")), -1);
  EXPECT_EQ(vfp->GetUniformLocation(1, "u"), -1);
  EXPECT_EQ(vfp->GetAttribLocation(1, "a"), -1);
  vfp->LinkProgram(1, 2, 3);
  vfp->FreeProgram(1);
  vfp->UseProgram(1);
  vfp->SetUniform4f(1, "u", 1, 2, 3, 4);
  vfp->SetUniform1iAt(1, 0, 1);
  vfp->SetAttrib3f(1, "a", 1, 2, 3);
  vfp->SetAttrib1fAt(1, 0, 1);
  vfp->UnuseProgram();
  EXPECT_TRUE(vfp->Table().empty());
  EXPECT_EQ(Lines(), (vector<string>{"--==INIT==--", "Program ID: 0: Failed", "Program ID: 0: Failed",
                                     "Program ID: 0: Failed", "Vertex shader: \"there.vsh\": Failed"}));
}

}  // namespace
