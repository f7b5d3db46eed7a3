// Opens one package entry N times (N from the command line): the program
// whose system calls count_syscalls.sh counts per lookup.
#include <cstdlib>
#include <string>

#include "io/sys_filesys.h"
#include "support/packages.h"

int main(int argc, char** argv) {
  int lookups = argc > 1 ? std::atoi(argv[1]) : 0;
  vt_test::FreshDirectory("probe_dir");
  vt_test::Pack("probe_dir\\data.pkz", {{"wall.txt", std::string(5000, 'w')}});
  Ref<vt::TFileSystem> fs = vt_test::NewFileSystem();
  fs->AddPackages(TText("probe_dir"));
  for (int i = 0; i < lookups; ++i) {
    ICustomStream* s = nullptr;
    fs->OpenFile(TText("probe_dir\\wall.txt"), &s);
    if (!s || s->GetSize() != 5000) return 1;
    s->Release();
  }
  return 0;
}
