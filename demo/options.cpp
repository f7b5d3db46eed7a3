/*
 * Turns the argument list into a TOptions in two stages: the loop checks each argument by itself,
 * then the tests after it compare options with each other, so their order on the command line does
 * not matter. Parsing fills a local copy, and the first error returns false with a message and
 * leaves the caller's options untouched. A repeated option replaces its earlier value, except
 * --shot-at, which adds another shot.
 */
#include "options.h"

#include <cstdlib>

namespace demo {

const char kUsage[] =
    "usage: vortaine_demo [--frames N [--screenshot FILE] [--shot-at K FILE]...] [--size WxH]\n"
    "\n"
    "Walks through the engine's showcase hall. W/S or Up/Down walk, A/D strafe,\n"
    "Left/Right turn, the mouse looks around, 1 to 9 switch the effects listed\n"
    "on the overlay, Escape quits.\n"
    "\n"
    "  --frames N         render N frames, write the screenshot, then quit\n"
    "  --screenshot FILE  the screenshot's file: TGA when its extension is .tga,\n"
    "                     BMP otherwise (default screenshot.tga)\n"
    "  --shot-at K FILE   also write FILE after frame K (K below N)\n"
    "  --off KEYS         start with these effects off, for example --off 19\n"
    "  --size WxH         window size in pixels (default 800x600)\n"
    "\n"
    "Exit status: 0 done, 1 a texture did not load or no screenshot was taken,\n"
    "2 wrong command line.\n";

namespace {

bool PositiveInt(const std::string& text, int max, int* value) {
  // Nine digits at most stay below 2^31, so atoi cannot overflow; a sign or a space fails the
  // digit test.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  int v = std::atoi(text.c_str());
  if (v <= 0 || v > max) return false;
  *value = v;
  return true;
}

bool ParseSize(const std::string& text, int* width, int* height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // The split is at the first x, so 800x600x2 fails: 600x2 is not all digits. A bad height can
  // leave the width already written, but only in ParseOptions' local copy.
  return PositiveInt(text.substr(0, x), 8192, width) && PositiveInt(text.substr(x + 1), 8192, height);
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, TOptions* options, std::string* error) {
  TOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "-h" || a == "--help") {
      o.Help = true;
    } else if (a == "--frames") {
      // The short circuit lets ++i run only when a value exists; it also steps past the value, so
      // the loop does not take it for an option.
      if (!hasValue || !PositiveInt(args[++i], 1000000, &o.Frames)) {
        *error = "--frames needs a frame count from 1 to 1000000";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!hasValue || args[i + 1].empty()) {
        *error = "--screenshot needs a file name";
        return false;
      }
      o.Screenshot = args[++i];
    } else if (a == "--shot-at") {
      int frame = 0;
      if (i + 2 >= args.size() || !PositiveInt(args[i + 1], 1000000, &frame) || args[i + 2].empty()) {
        *error = "--shot-at needs a frame number and a file name";
        return false;
      }
      o.EarlyShots.push_back(std::make_pair(frame, args[i + 2]));
      i += 2;
    } else if (a == "--off") {
      if (!hasValue || args[i + 1].empty() || args[i + 1].find_first_not_of("123456789") != std::string::npos) {
        *error = "--off needs the keys of effects, digits from 1 to 9";
        return false;
      }
      o.Off = args[++i];
    } else if (a == "--size") {
      if (!hasValue || !ParseSize(args[++i], &o.Width, &o.Height)) {
        *error = "--size needs WIDTHxHEIGHT, for example 800x600";
        return false;
      }
    } else {
      *error = "unknown argument " + a;
      return false;
    }
  }
  if (!o.Screenshot.empty() && o.Frames == 0) {
    *error = "--screenshot goes with --frames";
    return false;
  }
  // With --frames 10 a shot at 9 passes and one at 10 fails. Without --frames the count is 0, so
  // any shot fails.
  for (const auto& shot : o.EarlyShots)
    if (shot.first >= o.Frames) {
      *error = "--shot-at needs --frames with more frames than its own";
      return false;
    }
  if (o.Frames > 0 && o.Screenshot.empty()) o.Screenshot = "screenshot.tga";
  *options = o;
  return true;
}

}  // namespace demo
