// A host with names of its own that the engine's headers must leave alone:
// its own Ref template, and the C library's <math.h> included around the
// engine's headers. Compiled without the engine's own definitions.
#include <math.h>

template <class T>
struct Ref {
  T* object;
};

#include <vortaine/vortaine.h>

int main() {
  Ref<int> mine = {nullptr};
  vortaine::Ref<IEngine> engine;
  return static_cast<int>(sqrt(1.0)) - 1 + (mine.object || engine ? 1 : 0);
}
