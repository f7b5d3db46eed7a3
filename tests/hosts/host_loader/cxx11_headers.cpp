// Compiled as C++11 with -pedantic -Werror: what an old host sees.
#include "vortaine/vortaine.h"

void UsePublicHeaders(IEngine* engine) {
  Ref<ILog> log;
  engine->GetLog(log.Out());
  log->PrintTag(TText("HOST"), TText("text") + TText(" more"));
}

float UseMathHeaders(IEngine* engine) {
  Ref<IMath> math;
  engine->GetMath(math.Out());
  Ref<ICamera> camera;
  engine->GetCamera(camera.Out());
  TMatrix4 m = math->MatrixRotateZ(1.0f);
  TVector3 p = math->TransformPoint(camera->GetPosition(), m);
  TBox box = {p, {1, 2, 3}};
  return math->BoxInFrustum(box) ? m[0] : p.X;
}
