// One pass of the main loop with an empty render callback, against the loop a
// host would write on raw GLX (every pending X event, the clock, the empty
// render) and against Irrlicht's device->run(). The process first gives up
// the right to raise its priority when it has it (root): the engine's loop
// then runs as an ordinary user's does, whose raises the system refuses.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <irrlicht/irrlicht.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

#include "bench/ratio.h"
#include "vortaine/vortaine.h"

namespace {

// Every loop makes 20,200 passes and times only the last 20,000, so first-pass costs and the
// events of a newly mapped window stay out of the figure.
const int kWarmPasses = 200, kPasses = 20000;

using Clock = std::chrono::steady_clock;

// Clears only the effective bit of CAP_SYS_NICE, leaving the process's other capabilities as
// capget returned them. Version 3 of the header spreads the sets over two 32-bit words, hence the
// array of two; this capability's number is below 32, so its bit is in the first word.
void DropTheRightToRaise() {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return;
  data[0].effective &= ~(1u << CAP_SYS_NICE);
  syscall(SYS_capset, &header, data);
}

// The comma expression makes the call part of static initialization, before main: threads created
// afterwards inherit the reduced set.
const bool g_dropped = (DropTheRightToRaise(), true);

// ---- The engine's loop -------------------------------------------------------

IEngine* g_engine = nullptr;
int g_pass = 0;
Clock::time_point g_start, g_end;

// Counts passes from inside the engine's loop, from 1. The clock is read at renders 200 and
// 20,200, so the span holds 20,000 full passes, including what the engine does between two
// renders.
void VT_CALL EmptyRender() {
  ++g_pass;
  if (g_pass == kWarmPasses) g_start = Clock::now();
  if (g_pass == kWarmPasses + kPasses) {
    g_end = Clock::now();
    g_engine->Quit();
  }
}

void EnginePass(benchmark::State& state) {
  TDisplayMode mode = {64, 64, 32, 0, {0, 0}, -1, 0, {0, 0, 0}, -1, 0, 0, {0, 0}};
  for (auto _ : state) {
    Ref<IEngine> engine;
    VortaineInit_mode(&mode, engine.Out());
    if (!engine) {
      state.SkipWithError("no engine");
      return;
    }
    // A borrowed pointer for the callback, which takes no argument; it must be set before Run and
    // is cleared while the Ref still holds the engine.
    g_engine = engine.Get();
    g_pass = 0;
    engine->SetProc(PROC_RENDER, EmptyRender);
    engine->Run(60);
    engine->SetProc(PROC_RENDER, nullptr);
    g_engine = nullptr;
    // With fewer passes g_end was not set in this run, and the difference would be meaningless.
    if (g_pass < kWarmPasses + kPasses) {
      state.SkipWithError("the loop ended early");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(g_end - g_start).count());
  }
  state.SetItemsProcessed(state.iterations() * kPasses);
}

// ---- A loop on raw GLX ---------------------------------------------------------

volatile int g_rendered = 0;
// The volatile counter keeps the compiler from dropping the otherwise empty render.
void RawRender() { g_rendered = g_rendered + 1; }

void RawGlxPass(benchmark::State& state) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    state.SkipWithError("no display");
    return;
  }
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* visual = glXChooseVisual(d, DefaultScreen(d), attributes);
  XSetWindowAttributes wa = {};
  wa.colormap = XCreateColormap(d, RootWindow(d, visual->screen), visual->visual, AllocNone);
  wa.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | PointerMotionMask | StructureNotifyMask;
  Window w = XCreateWindow(d, RootWindow(d, visual->screen), 0, 0, 64, 64, 0, visual->depth, InputOutput,
                           visual->visual, CWColormap | CWEventMask, &wa);
  XMapWindow(d, w);
  GLXContext context = glXCreateContext(d, visual, nullptr, True);
  glXMakeCurrent(d, w, context);
  // Waits until the server has handled the requests so far; False keeps the events that arrived
  // queued, for the loop to drain.
  XSync(d, False);
  for (auto _ : state) {
    Clock::time_point start;
    for (int pass = 0; pass < kWarmPasses + kPasses; ++pass) {
      if (pass == kWarmPasses) start = Clock::now();
      // XNextEvent blocks on an empty queue, so it is called only while XPending reports an event.
      while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
      }
      timespec now;
      clock_gettime(CLOCK_MONOTONIC, &now);
      RawRender();
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kPasses);
  // A context that is still current is not destroyed at once, so it is released first.
  glXMakeCurrent(d, None, nullptr);
  glXDestroyContext(d, context);
  XDestroyWindow(d, w);
  XFree(visual);
  XCloseDisplay(d);
}

// ---- Irrlicht's device loop ------------------------------------------------------

void IrrlichtRun(benchmark::State& state) {
  irr::SIrrlichtCreationParameters params;
  params.DriverType = irr::video::EDT_OPENGL;
  params.WindowSize = irr::core::dimension2d<irr::u32>(64, 64);
  params.LoggingLevel = irr::ELL_NONE;
  irr::IrrlichtDevice* device = irr::createDeviceEx(params);
  if (!device) {
    state.SkipWithError("no Irrlicht device");
    return;
  }
  // One device serves all three iterations, each with its own warm-up passes.
  for (auto _ : state) {
    Clock::time_point start;
    for (int pass = 0; pass < kWarmPasses + kPasses; ++pass) {
      if (pass == kWarmPasses) start = Clock::now();
      if (!device->run()) break;
      RawRender();
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kPasses);
  device->drop();
}

BENCHMARK(RawGlxPass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EnginePass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IrrlichtRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// A pass costs at most 1/0.9 of the raw loop's.
VT_RATIO("EnginePass/iterations:3/manual_time", "RawGlxPass/iterations:3/manual_time", 1 / 0.9);
// The limit of 0 sets no target: the ratio is only reported.
VT_RATIO("EnginePass/iterations:3/manual_time", "IrrlichtRun/iterations:3/manual_time", 0);

}  // namespace

VT_RATIO_MAIN()
