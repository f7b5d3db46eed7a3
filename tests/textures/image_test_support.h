// Streams over fixture bytes, named the way the file system names them.
#ifndef VT_TESTS_TEXTURES_IMAGE_TEST_SUPPORT_H
#define VT_TESTS_TEXTURES_IMAGE_TEST_SUPPORT_H

#include <string>

#include "io/sys_classes.h"
#include "vortaine/ref.h"

namespace vt_test {

inline Ref<ICustomStream> NamedStream(const std::string& bytes, const char* name) {
  vt::TMemoryStream* m = new vt::TMemoryStream();
  m->AddRef();
  if (!bytes.empty()) m->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  m->Seek(0, SEEK_FROM_BEGINNING);
  m->SetName(TText(name));
  return Ref<ICustomStream>::Adopt(m);
}

}  // namespace vt_test

#endif
