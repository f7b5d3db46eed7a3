// Compiled as C++11 with -pedantic -Werror: what an old host sees.
#include "vortaine/vortaine.h"

void UsePublicHeaders(IEngine* engine) {
  Ref<ILog> log;
  engine->GetLog(log.Out());
  log->PrintTag(TText("HOST"), TText("text") + TText(" more"));
}
