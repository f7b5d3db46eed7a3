// The engine's side of the slots that return a record (VT_RECORD_SLOT in
// vortaine/abi.h). VT_RECORD_IMPL(T, Name, Params, Value) overrides such a
// slot with a body that gives Value, an expression of the parameters, in the
// form the platform's slot takes: through the result pointer on 32-bit
// Windows, as a plain result elsewhere. Value must not contain braces. The
// natural wrapper stays callable on the engine's own class too.
#ifndef VT_CORE_RECORD_RESULT_H
#define VT_CORE_RECORD_RESULT_H

#include "vortaine/abi.h"

#if VT_RECORD_RESULT_POINTER
#define VT_RECORD_IMPL(T, Name, Params, Value)                             \
  using Interface::Name;                                                   \
  T* VT_CALL Name(T* Result VT_RECORD_ARGS_AFTER_RESULT Params) override { \
    *Result = Value;                                                       \
    return Result;                                                         \
  }
#define VT_RECORD_IMPL0(T, Name, Value) \
  using Interface::Name;                \
  T* VT_CALL Name(T* Result) override { \
    *Result = Value;                    \
    return Result;                      \
  }
#else
#define VT_RECORD_IMPL(T, Name, Params, Value) \
  T VT_CALL Name Params override { return Value; }
#define VT_RECORD_IMPL0(T, Name, Value) \
  T VT_CALL Name() override { return Value; }
#endif

#endif
