/*
 * Turns the arguments into one run: print the usage, describe a model, or convert one. The
 * arguments are parsed completely into a TCommand before any file is opened, so a wrong command
 * line leaves nothing behind. A conversion holds the whole model in memory, then writes the
 * embedded images if asked to, then the model, and reports what it wrote last. Results go to the
 * output stream, while progress, notes and errors go to the error stream.
 */
#include "modelconv/modelconv_cli.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>

#include "modelconv/converter.h"

namespace modelconv {

// The defaults and limits in this text are typed by hand and must follow the code. The corner
// figure is 2147483648 / 20 rounded down; with two frames a corner costs 32 bytes, which leaves
// 67108864 corners.
const char kUsage[] =
    "usage: modelconv [options] INPUT OUTPUT\n"
    "       modelconv --info INPUT\n"
    "\n"
    "Converts a model (Wavefront OBJ, glTF 2.0 .gltf/.glb, MD2, MD3 and the other\n"
    "formats Open Asset Import Library reads) into the engine's model file, which\n"
    "IModel.LoadModel reads: triangles whose corners each have a position in every\n"
    "frame and a texture-coordinate pair, each position and pair stored once\n"
    "however many corners share it. MD2 and MD3 key frames become frames; a file\n"
    "with an animation (skinned, moving nodes or morph-target weights) is baked\n"
    "into frames at --fps.\n"
    "Normals, materials, points and lines are left out with a note; the notes and\n"
    "--info name the texture each mesh uses, which the host binds before drawing.\n"
    "\n"
    "  -i, --info            print the counts, bounds, frames, animations and\n"
    "                        textures of INPUT and write nothing\n"
    "  -f, --frames A-B      only frames A to B (counted from 0; \"A\" for one)\n"
    "  -a, --animation NAME  bake that animation (default: the first one)\n"
    "      --static          one frame: the rest pose (MD2, MD3: the first frame\n"
    "                        chosen), even when there are animations\n"
    "      --fps N           frames per second of baked animations (default 10)\n"
    "  -s, --scale S         multiply every position by S\n"
    "      --flip-v          v := 1 - v, for textures whose first row is the top\n"
    "      --max-corners N   refuse models of more than N corners (default: the\n"
    "                        engine's own limit). The engine refuses a model\n"
    "                        whose GPU copy passes 2 GiB: 20 bytes per corner\n"
    "                        for frame 0 and 12 per corner for every later\n"
    "                        frame, so at most 107374182 corners in one frame\n"
    "                        and fewer with more frames; modelconv refuses such\n"
    "                        models too\n"
    "  -t, --textures DIR    also write the images the model embeds (glTF\n"
    "                        buffers and data URIs, .glb) as files into DIR\n"
    "  -p, --progress        always show progress (shown by default from 50 frames)\n"
    "  -q, --quiet           no progress and no notes\n"
    "\n"
    "Texture coordinates keep OpenGL's origin: v = 0 is the texture's first row,\n"
    "the bottom row of a TGA or BMP as usually stored.\n"
    "Exit status: 0 done, 1 the job failed, 2 wrong command line.\n";

namespace {

const uint32_t kLargeJobFrames = 50;

int Fail(std::ostream& err, const std::string& message) {
  err << "modelconv: " << message << "\n";
  return 1;
}

int Misuse(std::ostream& err, const std::string& message) {
  err << "modelconv: " << message << "\n\n" << kUsage;
  return 2;
}

// The whole text must be used up: "10x" stops at the x and is refused. strtod also takes "inf" and
// "nan", so callers must check the range themselves.
bool ParseNumber(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

bool ParseCount(const std::string& text, uint64_t* value) {
  // Digits only, because strtoull would accept a minus sign and wrap the value. Twelve digits stay
  // far below the 64-bit limit, so the conversion cannot overflow.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12) return false;
  *value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

// Reads "7" as 7 to 7 and "3-9" as 3 to 9. "3-" and "-9" fail because one side is empty. The
// options are touched only after both numbers have passed.
bool ParseRange(const std::string& text, TConvertOptions* o) {
  size_t dash = text.find('-');
  uint64_t a = 0, b = 0;
  if (!ParseCount(text.substr(0, dash), &a)) return false;
  b = a;
  if (dash != std::string::npos && !ParseCount(text.substr(dash + 1), &b)) return false;
  // The upper bound makes the casts to 32 bits below lossless; a needs no check of its own since
  // it is at most b.
  if (a > b || b > 0xFFFFFFFFu) return false;
  o->HasFrameRange = true;
  o->FirstFrame = static_cast<uint32_t>(a);
  o->LastFrame = static_cast<uint32_t>(b);
  return true;
}

void PrintInfo(const std::string& path, const TSourceInfo& info, std::ostream& out) {
  out << "file:       " << path << "\n";
  out << "meshes:     " << info.Meshes << "\n";
  out << "vertices:   " << info.Vertices << "\n";
  out << "triangles:  " << info.Faces << "\n";
  out << "corners:    " << info.Faces * 3 << "\n";
  if (info.DroppedFaces) out << "dropped:    " << info.DroppedFaces << " points and lines\n";
  out << "bounds:     (" << info.Min[0] << ", " << info.Min[1] << ", " << info.Min[2] << ") to (" << info.Max[0] << ", "
      << info.Max[1] << ", " << info.Max[2] << ")\n";
  out << "texcoords:  " << (info.HasTexCoords ? "yes" : "no") << "\n";
  out << "normals:    " << (info.HasNormals ? "yes (left out)" : "no") << "\n";
  out << "skinned:    " << (info.Skinned ? "yes" : "no") << "\n";
  out << "key frames: " << info.KeyFrames << "\n";
  out << "animations: " << info.Animations.size() << "\n";
  // The precision stays set on the stream afterwards, so a floating-point value printed later
  // would be affected too.
  for (const TAnimationInfo& a : info.Animations)
    out << "  \"" << a.Name << "\": " << std::setprecision(4) << a.Seconds << " s\n";
  out << "textures:   " << info.Textures.size() << "\n";
  for (const TTextureInfo& t : info.Textures)
    out << "  " << t.Name << (t.Embedded ? " (embedded, " + std::to_string(t.Bytes) + " bytes)" : "") << "\n";
}

struct TCommand {
  bool Info = false;
  // At 0 the number of frames decides. -1 silences the notes as well, and of several -p and -q the
  // last one wins.
  int Progress = 0;  // 1 always, -1 never
  TConvertOptions Options;
  std::string TexturesDir;
  std::vector<std::string> Files;
};

// Answers 0 when the command line is understood, else the Misuse status.
int Parse(const std::vector<std::string>& args, TCommand* c, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next argument is taken as the value even if it starts with a dash, which is what lets
    // "-s -2" work. Each option tests this before args[++i], and the increment keeps the value
    // from being read again as a file name.
    bool hasValue = i + 1 < args.size();
    double number = 0;
    uint64_t count = 0;
    if (a == "-i" || a == "--info") {
      c->Info = true;
    } else if (a == "-p" || a == "--progress") {
      c->Progress = 1;
    } else if (a == "-q" || a == "--quiet") {
      c->Progress = -1;
    } else if (a == "--static") {
      c->Options.Static = true;
    } else if (a == "--flip-v") {
      c->Options.FlipV = true;
    } else if (a == "-f" || a == "--frames") {
      if (!hasValue || !ParseRange(args[++i], &c->Options)) return Misuse(err, "--frames wants A-B or A");
    } else if (a == "-t" || a == "--textures") {
      // An empty directory name is refused here because an empty TexturesDir later means that no
      // textures were asked for.
      if (!hasValue || args[i + 1].empty()) return Misuse(err, "--textures wants a directory");
      c->TexturesDir = args[++i];
    } else if (a == "-a" || a == "--animation") {
      if (!hasValue) return Misuse(err, "--animation wants a name");
      c->Options.Animation = args[++i];
    } else if (a == "--fps") {
      // Phrased as the negation of the valid range so that NaN, which fails both comparisons, is
      // refused too.
      if (!hasValue || !ParseNumber(args[++i], &number) || !(number > 0 && number <= 1000))
        return Misuse(err, "--fps wants a rate above 0 and at most 1000");
      c->Options.FramesPerSecond = number;
    } else if (a == "-s" || a == "--scale") {
      // Negative factors pass; infinity and NaN, which ParseNumber lets through, do not.
      if (!hasValue || !ParseNumber(args[++i], &number) || !std::isfinite(number) || number == 0)
        return Misuse(err, "--scale wants a number other than 0");
      c->Options.Scale = static_cast<float>(number);
    } else if (a == "--max-corners") {
      // Three corners are a single triangle, the smallest limit that lets any model pass.
      if (!hasValue || !ParseCount(args[++i], &count) || count < 3 || count > static_cast<uint64_t>(kEngineMaxCorners))
        return Misuse(err, "--max-corners wants a count from 3 to " + std::to_string(kEngineMaxCorners));
      c->Options.MaxCorners = static_cast<int64_t>(count);
    } else if (a.size() > 1 && a[0] == '-') {
      return Misuse(err, "unknown option " + a);
    } else {
      // A lone "-" is also taken as a file name.
      c->Files.push_back(a);
    }
  }
  // Checked after the loop because options and files may come in any order.
  if (c->Info && !c->TexturesDir.empty()) return Misuse(err, "--textures goes with a conversion, not --info");
  size_t wanted = c->Info ? 1 : 2;
  if (c->Files.size() != wanted) return Misuse(err, c->Info ? "--info wants one INPUT" : "wants INPUT and OUTPUT");
  return 0;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  // A failed open or write leaves the stream in a failed state, and closing flushes what is still
  // buffered. One test after close therefore covers all three steps.
  return static_cast<bool>(f);
}

// Writes the embedded images into dir; the paths written in order.
bool WriteTextures(const std::string& dir, const std::vector<TEmbeddedImage>& images, std::vector<std::string>* written,
                   std::string* error) {
  std::error_code ec;
  // The error code form does not throw for a file system error; a directory that could not be made
  // shows up when the first image cannot be written.
  std::filesystem::create_directories(dir, ec);
  for (const TEmbeddedImage& image : images) {
    std::string path = (std::filesystem::path(dir) / image.FileName).string();
    if (!WriteFile(path, image.Bytes)) {
      *error = "cannot write " + path;
      return false;
    }
    // Kept in the order of images, since the final report pairs the two lists by index.
    written->push_back(path);
  }
  return true;
}

}  // namespace

int RunModelconv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Misuse(err, "nothing to do");
  // Help is recognised only as the first argument; further on, "-h" is an unknown option.
  if (args[0] == "help" || args[0] == "-h" || args[0] == "--help") {
    out << kUsage;
    return 0;
  }
  TCommand c;
  if (int status = Parse(args, &c, err)) return status;
  std::string error;
  if (c.Info) {
    TSourceInfo info;
    if (!Inspect(c.Files[0], &info, &error)) return Fail(err, error);
    PrintInfo(c.Files[0], info, out);
    return 0;
  }
  // The last tenth reported, shared with the callback below across its calls.
  int printed = 0;
  TFrameProgress progress = [&](uint32_t done, uint32_t total) {
    if (c.Progress < 0 || (c.Progress == 0 && total < kLargeJobFrames)) return;
    // Widened to 64 bits so that done * 10 cannot overflow. 37 of 120 frames give 370 / 120 = 3,
    // printed as 30%.
    int tenth = static_cast<int>(static_cast<uint64_t>(done) * 10 / total);
    // Prints only when a new tenth is reached, so a run gives at most ten lines for done up to
    // total; a jump from 19% to 45% prints just 40%.
    if (tenth <= printed) return;
    printed = tenth;
    err << "modelconv: " << std::setw(3) << tenth * 10 << "% (" << done << " of " << total << " frames)\n";
    err.flush();
  };
  TModelFile model;
  TConvertReport report;
  // Nothing has been written up to this point, so a failed conversion leaves the output path
  // alone.
  if (!Convert(c.Files[0], c.Options, &model, &report, &error, progress)) return Fail(err, error);
  if (!c.TexturesDir.empty() && report.Embedded.empty())
    report.Notes.push_back("--textures: the model embeds no images, nothing written to " + c.TexturesDir);
  std::vector<std::string> written;
  if (!c.TexturesDir.empty() && !WriteTextures(c.TexturesDir, report.Embedded, &written, &error))
    return Fail(err, error);
  if (!WriteFile(c.Files[1], ModelFileBytes(model))) {
    // Tries to clear away a partly written model, so that a failed job does not leave something
    // that looks like a result. Images written before it stay.
    std::remove(c.Files[1].c_str());
    return Fail(err, "cannot write " + c.Files[1]);
  }
  // Notes come out only after every file has been written; a failed run shows just its error.
  if (c.Progress >= 0)
    for (const std::string& n : report.Notes) err << "modelconv: note: " << n << "\n";
  out << c.Files[1] << ": " << model.FaceCount << " triangles, " << model.VertexCount << " vertices, "
      << model.FrameCount << (model.FrameCount == 1 ? " frame\n" : " frames\n");
  // The list is empty unless a texture directory was given, so embedded images that were not
  // extracted are not reported.
  for (size_t i = 0; i < written.size(); ++i)
    out << written[i] << ": texture, " << report.Embedded[i].Bytes.size() << " bytes\n";
  return 0;
}

}  // namespace modelconv
