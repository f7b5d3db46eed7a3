// The names the quiet drivers of the allocation-failure tests hand out
// (texture, buffer, program, frame-buffer, query and sound names alike,
// drawn from one count), and which of them live. It keeps them in storage
// of its own, so that a driver call never allocates (and never throws), and
// a name that a failed call left behind is seen.
#ifndef VT_TESTS_BOUNDARY_LIVE_NAMES_H
#define VT_TESTS_BOUNDARY_LIVE_NAMES_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace vt_test {

struct LiveNames {
  static const uint32_t kNames = 1 << 20;
  inline static bool live[kNames];
  inline static size_t count = 0;
  inline static uint32_t next = 1;

  static void Set(uint32_t name, bool on) {
    if (name >= kNames || live[name] == on) return;
    live[name] = on;
    count = on ? count + 1 : count - 1;
  }
  static bool IsLive(uint32_t name) { return name < kNames && live[name]; }
  static uint32_t New() {
    uint32_t name = next++;
    Set(name, true);
    return name;
  }
  static void Gen(int32_t n, uint32_t* names) {
    for (int32_t i = 0; i < n; ++i) names[i] = New();
  }
  static void Free(int32_t n, const uint32_t* names) {
    for (int32_t i = 0; i < n; ++i) Set(names[i], false);
  }
  // Every name handed out so far counts as freed: a fresh start.
  static void Forget() {
    for (uint32_t name = 0; name < next && name < kNames; ++name) Set(name, false);
  }
};

// How often line stands among lines.
inline int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}

}  // namespace vt_test

#endif
