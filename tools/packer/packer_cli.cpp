/*
 * Turns the command line into calls on the builder and the reader. The first word picks the
 * command, whose handler sorts options from paths, does the job and returns the exit status.
 * Results go to the output stream, error messages and progress to the error stream. Creating adds
 * all inputs before it writes, because the number and size of the entries decide whether progress
 * is shown by default.
 */
#include "packer/packer_cli.h"

#include <filesystem>
#include <iomanip>

#include "packer/image_decoder.h"
#include "packer/package_builder.h"
#include "packer/package_reader.h"

namespace packer {

namespace fs = std::filesystem;

// The figures 127 and 2147483647 repeat kMaxEntryName and kMaxPackageSize and must be changed
// along with them.
const char kUsage[] =
    "usage: packer create [options] PACKAGE.pkz INPUT...\n"
    "       packer list PACKAGE.pkz\n"
    "       packer extract PACKAGE.pkz DIRECTORY [ENTRY...]\n"
    "\n"
    "create   packs every INPUT into a new package. A file becomes one entry named\n"
    "         after the file; a directory contributes every file below it, named by\n"
    "         its path relative to that directory with \"\\\" between the parts. The\n"
    "         engine finds an entry as the directory it was given to AddPackages, a\n"
    "         \"\\\" and the entry name, compared case-blind.\n"
    "  -i, --images      set the package's image flag: .tga, .bmp, .jpg, .jpeg and\n"
    "                    .png entries are decoded (by the engine's decoders, and\n"
    "                    run-length TGA of 24 and 32 bits, which the engine's TGA\n"
    "                    decoder refuses, by the packer) and stored as TGL pixels.\n"
    "                    Without it they are stored as they are: the engine reads\n"
    "                    TGA (uncompressed), BMP, JPEG and PNG files\n"
    "      --raw-images  with --images, leave the TGL pixel data uncompressed\n"
    "  -p, --progress    always show progress (shown by default on large jobs)\n"
    "  -q, --quiet       never show progress\n"
    "list     prints the header and every entry: offset, stored size, name.\n"
    "extract  writes the entries (all, or the ENTRY names given) below DIRECTORY;\n"
    "         entries stored as TGL pixels are written with \".tgl\" added. When two\n"
    "         entries would be written to one file, nothing is extracted.\n"
    "\n"
    "Entry names have at most 127 characters; a package ends at 2147483647 bytes.\n"
    "Exit status: 0 done, 1 the job failed, 2 wrong command line.\n";

namespace {

enum TShowProgress { kAuto, kAlways, kNever };

// Prints a line at every tenth of the job.
class TProgressLine {
 public:
  TProgressLine(std::ostream& err, bool show) : Err(err), Show(show) {}
  // The returned function holds a pointer to this object, which must therefore outlive the job.
  TProgressFn Fn() {
    return [this](const TProgress& p) { Report(p); };
  }

 private:
  void Report(const TProgress& p) {
    if (!Show) return;
    // 350 of 1000 bytes give 3, shown as 30%. A job without input bytes is measured by its
    // finished entries, which also avoids a division by zero.
    int tenth = p.TotalBytes ? static_cast<int>(p.DoneBytes * 10 / p.TotalBytes)
                             : static_cast<int>(p.TotalEntries ? p.DoneEntries * 10u / p.TotalEntries : 10u);
    // If the second of two entries is empty, all bytes are done after the first; 10 becomes 9 and
    // the line says 90%.
    if (tenth >= 10 && p.DoneEntries < p.TotalEntries) tenth = 9;  // done only when the last entry is
    // Printed starts at 0, so 0% gets no line, and a jump from 20% to 70% prints just one.
    if (tenth <= Printed) return;
    Printed = tenth;
    Err << "packer: " << std::setw(3) << tenth * 10 << "% (" << p.DoneEntries << " of " << p.TotalEntries
        << " entries, " << p.DoneBytes / 1024 << " of " << p.TotalBytes / 1024 << " KiB)\n";
    Err.flush();
  }
  std::ostream& Err;
  bool Show;
  int Printed = 0;
};

// In automatic mode either threshold is enough, so many small entries show progress even when
// their bytes are few.
bool WantsProgress(TShowProgress mode, uint64_t bytes, size_t entries) {
  if (mode != kAuto) return mode == kAlways;
  return bytes >= kLargeJobBytes || entries >= kLargeJobEntries;
}

std::string Entries(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

int Fail(std::ostream& err, const std::string& message) {
  err << "packer: " << message << "\n";
  return 1;
}

// Adds the usage text and returns 2, so that scripts can tell a wrong call from a failed job,
// which gives 1.
int Misuse(std::ostream& err, const std::string& message) {
  err << "packer: " << message << "\n\n" << kUsage;
  return 2;
}

// A directory is handed the package path to leave out while it is walked; a single file is
// compared with it here.
bool AddInput(TPackageBuilder* builder, const std::string& input, const std::string& package, std::string* error) {
  std::error_code ec;
  fs::file_status status = fs::status(input, ec);
  if (ec || !fs::exists(status)) {
    *error = "cannot read " + input + ": no such file or directory";
    return false;
  }
  if (fs::is_directory(status)) return builder->AddDirectory(input, error, package);
  // A package cannot hold itself: its old contents would be packed, and
  // replaced by the new package in the same run.
  if (fs::exists(package, ec) && fs::equivalent(input, package, ec)) {
    *error = input + " is the package being made; it cannot be one of its own inputs";
    return false;
  }
  // Only the last part of the path names the entry, so a/x.txt and b/x.txt clash and the second is
  // refused as a duplicate.
  return builder->AddFile(fs::path(input).filename().string(), input, error);
}

int Create(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool images = false, rawImages = false;
  TShowProgress show = kAuto;
  std::vector<std::string> paths;
  // Known options may stand anywhere, but an unknown word with a dash is refused only before the
  // first path; after that it is taken as an input. A lone "-" counts as a path.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-i" || a == "--images")
      images = true;
    else if (a == "--raw-images")
      rawImages = true;
    else if (a == "-p" || a == "--progress")
      show = kAlways;
    else if (a == "-q" || a == "--quiet")
      show = kNever;
    else if (a.size() > 1 && a[0] == '-' && paths.empty())
      return Misuse(err, "unknown option " + a);
    else
      paths.push_back(a);
  }
  if (paths.size() < 2) return Misuse(err, "create needs a package and at least one input");
  if (rawImages && !images) return Misuse(err, "--raw-images goes with --images");

  TPackageBuilder builder(images);
  builder.SetCompressImages(!rawImages);
  // Must precede the inputs: with the image flag, adding an image is refused while no decoder is
  // set.
  builder.SetImageDecoder(DecodeImageFile);
  std::string error;
  for (size_t i = 1; i < paths.size(); ++i)
    if (!AddInput(&builder, paths[i], paths[0], &error)) return Fail(err, error);
  TProgressLine line(err, WantsProgress(show, builder.InputBytes(), builder.Count()));
  if (!builder.Write(paths[0], line.Fn(), &error)) return Fail(err, error);
  out << paths[0] << ": " << Entries(builder.Count()) << "\n";
  for (const TEntryNote& note : builder.Notes()) out << "  " << note.Name << ": " << note.Text << "\n";
  return 0;
}

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return Misuse(err, "list needs exactly one package");
  TPackageListing listing;
  std::string error;
  if (!ListPackage(args[1], &listing, &error)) return Fail(err, error);
  // The count shown is of the entries read from the file; the header's own figure appears only
  // when it is larger.
  out << args[1] << ": " << Entries(listing.Entries.size()) << ", image flag " << (listing.ImageFlag ? "set" : "clear")
      << ", " << listing.FileSize << " bytes\n";
  if (listing.Entries.size() < listing.EntryCount)
    out << "note: the header promises " << listing.EntryCount << " entries, the file holds " << listing.Entries.size()
        << "\n";
  out << std::setw(10) << "offset" << ' ' << std::setw(10) << "size"
      << "  name\n";
  for (const TListedEntry& e : listing.Entries)
    out << std::setw(10) << e.Offset << ' ' << std::setw(10) << e.Size << "  " << e.Name << (e.TglForm ? "  (TGL)" : "")
        << "\n";
  return 0;
}

int Extract(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TShowProgress show = kAuto;
  std::vector<std::string> rest;
  // No option is refused here: a word other than the progress switches is a package, directory or
  // entry name by its place.
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-p" || args[i] == "--progress")
      show = kAlways;
    else if (args[i] == "-q" || args[i] == "--quiet")
      show = kNever;
    else
      rest.push_back(args[i]);
  }
  if (rest.size() < 2) return Misuse(err, "extract needs a package and a directory");
  std::vector<std::string> names(rest.begin() + 2, rest.end());
  TPackageListing listing;
  std::string error;
  // This listing serves only to size the job; ExtractPackage makes its own.
  if (!ListPackage(rest[0], &listing, &error)) return Fail(err, error);
  uint64_t bytes = 0;
  // All entries are counted, even when names are given, so a small selection from a large package
  // can still show progress.
  for (const TListedEntry& e : listing.Entries) bytes += e.Size;
  TProgressLine line(err, WantsProgress(show, bytes, listing.Entries.size()));
  if (!ExtractPackage(rest[0], rest[1], names, line.Fn(), &error)) return Fail(err, error);
  out << rest[0] << ": extracted to " << rest[1] << "\n";
  return 0;
}

}  // namespace

int RunPacker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Misuse(err, "no command given");
  const std::string& command = args[0];
  // Path operations called without an error code and failed allocations throw; caught here, they
  // give a message and status 1 in place of ending the program abruptly.
  try {
    if (command == "create") return Create(args, out, err);
    if (command == "list") return List(args, out, err);
    if (command == "extract") return Extract(args, out, err);
  } catch (const std::exception& e) {
    return Fail(err, e.what());
  }
  // Help that was asked for goes to the output stream with status 0, while Misuse sends the same
  // text to the error stream.
  if (command == "help" || command == "-h" || command == "--help") {
    out << kUsage;
    return 0;
  }
  return Misuse(err, "unknown command " + command);
}

}  // namespace packer
