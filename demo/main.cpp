// The demo host: creates the engine, shows what it logged, and exits.
#include <cstdio>

#include "vortaine/vortaine.h"

int main() {
  {
    Ref<IEngine> engine;
    VortaineInit(engine.Out());
    Ref<ILog> log;
    engine->GetLog(log.Out());
    log->PrintTag(TText("DEMO"), TText(std::string("Engine ") + engine->GetVersion() + " is up"));
  }
  FILE* f = std::fopen("SysLog.log", "rb");
  if (!f) return 1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) std::fwrite(buf, 1, n, stdout);
  std::fclose(f);
  return 0;
}
