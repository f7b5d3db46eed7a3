// The end of a test's engine, as a host that obtained and released every
// manager would see it.
#ifndef VT_TESTS_RELEASE_MANAGERS_H
#define VT_TESTS_RELEASE_MANAGERS_H

namespace vt_test {

// Destroys every manager that no one holds a reference to any more, among
// them the log the engine keeps in memory after its last holder let go.
// Leak checking then sees only real leaks. Every engine test program runs it after each test whose engine
// is gone and at its end; a fixture that makes several engines in one test
// calls it when it lets one go. A new manager joins the list in its source.
void ReleaseUnheldManagers();

}  // namespace vt_test

#endif
