// Allocation failure on request, for the tests that show a slot's answer to
// running out of memory. The program that uses it compiles
// support/failing_allocations.cpp among its own sources: that file replaces
// the global operator new and delete of the whole program (the engine's code
// linked into it included), and nothing fails until a test asks.
#ifndef VT_TESTS_FAILING_ALLOCATIONS_H
#define VT_TESTS_FAILING_ALLOCATIONS_H

namespace vt_test {

// The n-th allocation from now (1 = the next one) fails: the throwing forms
// of operator new throw std::bad_alloc, the nothrow forms give null. Every
// other allocation succeeds; 0 fails none.
void FailAllocation(int n);
// Whether the allocation asked for has failed since FailAllocation.
bool AllocationFailed();

// Runs step once for each allocation it makes, that allocation failing: the
// first, then the second, and so on until a run gets through all of its
// allocations. After every run, check(failed) inspects the outcome; failed
// tells whether an allocation failed in that run (false only for the last).
// Gives the number of runs in which one failed.
template <class Step, class Check>
int ForEachAllocationFailing(Step step, Check check) {
  for (int n = 1;; ++n) {
    FailAllocation(n);
    step();
    bool failed = AllocationFailed();
    FailAllocation(0);
    check(failed);
    if (!failed) return n - 1;
  }
}

}  // namespace vt_test

#endif
