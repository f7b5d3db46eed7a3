/*
 * Builds the effect list from kEffectMakers and gives the effects their logging and matrix stack
 * calls.
 */
#include "showcase.h"

#if defined(_WIN32)
#include <windows.h>
#endif
#include <GL/gl.h>

#include "effects.h"

namespace demo {

void ShowcaseLog(const TShowcase& s, const std::string& text) {
  if (s.Log) s.Log->PrintTag(TText("DEMO"), TText(text));
}

void PushMatrix() { glPushMatrix(); }
void PopMatrix() { glPopMatrix(); }

TEffects MakeEffects() {
  TEffects e;
  // The keys 1 to 9, in this order.
  for (auto make : kEffectMakers) {
    e.push_back(make());
    // The size is read after the push, so the first effect gets '1'.
    e.back()->Key = static_cast<uint8_t>('0' + e.size());
  }
  return e;
}

}  // namespace demo
