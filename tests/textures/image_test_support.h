// Streams over fixture bytes, named the way the file system names them.
#ifndef VT_TESTS_TEXTURES_IMAGE_TEST_SUPPORT_H
#define VT_TESTS_TEXTURES_IMAGE_TEST_SUPPORT_H

#include <string>

#include "io/sys_classes.h"
#include "vortaine/ref.h"

namespace vt_test {

inline Ref<ICustomStream> NamedStream(const std::string& bytes, const char* name) {
  Ref<vt::TMemoryStream> m = Ref<vt::TMemoryStream>::Hold(new vt::TMemoryStream());
  if (!bytes.empty()) m->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  m->Seek(0, SEEK_FROM_BEGINNING);
  m->SetName(TText(name));
  return Ref<ICustomStream>::Hold(m.Get());
}

}  // namespace vt_test

#endif
