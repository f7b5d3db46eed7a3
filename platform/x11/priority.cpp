// Linux backend: scheduling priorities, best effort. Linux has one nice value
// per thread; the Windows process class maps onto it and the thread priority
// has no separate counterpart. Raising needs the right to lower the nice
// value (root, CAP_SYS_NICE or RLIMIT_NICE); without it the value stays.
#include <errno.h>
#include <sys/resource.h>

#include "platform/platform.h"

namespace vt {
namespace platform {

namespace {

struct ClassNice {
  int32_t PriorityClass;
  int Nice;
};

// Windows priority classes and the nice values that stand for them.
const ClassNice kClasses[] = {
    {0x40, 19},    // IDLE_PRIORITY_CLASS
    {0x4000, 10},  // BELOW_NORMAL_PRIORITY_CLASS
    {0x20, 0},     // NORMAL_PRIORITY_CLASS
    {0x8000, -5},  // ABOVE_NORMAL_PRIORITY_CLASS
    {0x80, -10},   // HIGH_PRIORITY_CLASS
    {0x100, -20},  // REALTIME_PRIORITY_CLASS
};

// A nice value without a class of its own is kept as itself, offset past
// every class value, so that restoring it is exact.
const int32_t kOwnNice = 0x100000;

}  // namespace

ProcessHandle CurrentProcess() { return reinterpret_cast<ProcessHandle>(static_cast<intptr_t>(-1)); }
ThreadHandle CurrentThread() { return reinterpret_cast<ThreadHandle>(static_cast<intptr_t>(-2)); }

int32_t GetProcessPriority(ProcessHandle) {
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, 0);
  if (nice == -1 && errno != 0) nice = 0;
  for (const ClassNice& c : kClasses)
    if (c.Nice == nice) return c.PriorityClass;
  return kOwnNice + nice;
}

bool SetProcessPriority(ProcessHandle, int32_t priorityClass) {
  int nice = priorityClass - kOwnNice;
  for (const ClassNice& c : kClasses)
    if (c.PriorityClass == priorityClass) nice = c.Nice;
  return setpriority(PRIO_PROCESS, 0, nice) == 0;
}

int32_t GetThreadPriorityOf(ThreadHandle) { return 0; }  // THREAD_PRIORITY_NORMAL
bool SetThreadPriorityOf(ThreadHandle, int32_t) { return true; }

}  // namespace platform
}  // namespace vt
