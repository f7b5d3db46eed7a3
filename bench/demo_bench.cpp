// The demo host's timed run of 300 frames, drawn without a display
// (VT_HEADLESS=1: an EGL pbuffer) against the same run in a window on the X
// display of DISPLAY (Xvfb in the test command), both by the same Mesa. Each
// repetition is one whole run of the program, start-up included; the
// "fps" counter is its frames over its time. Headless is expected to be no
// slower: it skips the X server's copy of every frame to the screen.
// Start-up is a small part of a run (a run of one frame takes 0.1 s).
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/ratio.h"

extern char** environ;

namespace {

const int kFrames = 300;

// Runs the demo in a scratch directory of its own with the environment
// changed as asked; its exit status, -1 when it could not be started.
int RunDemo(bool headless) {
  char dir[] = "/tmp/vt-demo-bench-XXXXXX";
  if (!mkdtemp(dir)) return -1;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (strncmp(*e, "VT_HEADLESS=", 12) == 0) continue;
    if (headless && strncmp(*e, "DISPLAY=", 8) == 0) continue;
    env.push_back(*e);
  }
  if (headless) env.push_back("VT_HEADLESS=1");
  env.push_back("ALSOFT_DRIVERS=null");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  std::string frames = std::to_string(kFrames);
  const char* argv[] = {VT_DEMO_PATH, "--frames", frames.c_str(), nullptr};
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (chdir(dir) != 0 || null < 0) _exit(127);
    dup2(null, 1);
    execve(VT_DEMO_PATH, const_cast<char* const*>(argv), envp.data());
    _exit(127);
  }
  int status = -1;
  if (child > 0) waitpid(child, &status, 0);
  std::string clean = std::string("rm -rf ") + dir;
  if (system(clean.c_str()) != 0) return -1;
  return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Run(benchmark::State& state, bool headless) {
  if (!headless && !getenv("DISPLAY")) {
    state.SkipWithError("no X display in DISPLAY");
    return;
  }
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int status = RunDemo(headless);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError("the demo failed");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters["fps"] = kFrames / seconds;
  }
}

void DemoOnXDisplay(benchmark::State& state) { Run(state, false); }
void DemoHeadless(benchmark::State& state) { Run(state, true); }

}  // namespace

// Five runs of each, in random order (the machine's load drifts while they
// run), each set's median standing for it.
BENCHMARK(DemoOnXDisplay)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DemoHeadless)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// The time of a run headless over its time on the display: at most 1.
VT_RATIO("DemoHeadless/iterations:1/repeats:5/manual_time", "DemoOnXDisplay/iterations:1/repeats:5/manual_time", 1.0);

int main(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  return vt_bench::Main(count, args.data());
}
