// Streams: every resource is read through ICustomStream. A host can make file
// and memory streams of its own with the four exports at the end.
#ifndef VORTAINE_STREAMS_H
#define VORTAINE_STREAMS_H

#include "abi.h"
#include "text.h"

// Seek origins.
const uint32_t SEEK_FROM_BEGINNING = 0;
const uint32_t SEEK_FROM_CURRENT = 1;
const uint32_t SEEK_FROM_END = 2;  // a memory stream counts a positive offset backwards from the end

struct ICustomStream : IInterface {
  typedef IInterface Base;
  static const TGuid& IID() {
    static const TGuid id = {0x9A5F53EF, 0x6BBD, 0x4A17, {0xAC, 0x68, 0x6C, 0x69, 0xFA, 0x07, 0xC9, 0xAF}};
    return id;
  }
  virtual int32_t VT_CALL Read(void* buffer, int32_t count) = 0;         // 3
  virtual int32_t VT_CALL Write(const void* buffer, int32_t count) = 0;  // 4
  virtual int32_t VT_CALL Seek(int32_t offset, uint32_t origin) = 0;     // 5
  virtual int32_t VT_CALL GetSize() = 0;                                 // 6
  virtual int32_t VT_CALL GetPosition() = 0;                             // 7
  virtual PText VT_CALL GetName() = 0;                                   // 8: the caller owns the result (TText::Adopt)
  virtual void VT_CALL SetName(PText name) = 0;                          // 9
  virtual int32_t VT_CALL CopyFrom(ICustomStream* source, int32_t count) = 0;  // 10
  virtual TBool VT_CALL IsOpen() = 0;                                          // 11
  virtual void VT_CALL SaveToFile(PText fileName) = 0;                         // 12
};

// File and memory streams repeat nine of the operations above in slots 13-21,
// in another order; each does exactly what its namesake does. The suffix only
// gives the repeated slots names of their own.
#define VORTAINE_STREAM_REPEATED_SLOTS                                         \
  virtual int32_t VT_CALL Read2(void* buffer, int32_t count) = 0;              \
  virtual int32_t VT_CALL Write2(const void* buffer, int32_t count) = 0;       \
  virtual int32_t VT_CALL Seek2(int32_t offset, uint32_t origin) = 0;          \
  virtual int32_t VT_CALL GetSize2() = 0;                                      \
  virtual int32_t VT_CALL GetPosition2() = 0;                                  \
  virtual int32_t VT_CALL CopyFrom2(ICustomStream* source, int32_t count) = 0; \
  virtual TBool VT_CALL IsOpen2() = 0;                                         \
  virtual PText VT_CALL GetName2() = 0;                                        \
  virtual void VT_CALL SetName2(PText name) = 0;

struct IFileStream : ICustomStream {
  typedef ICustomStream Base;
  static const TGuid& IID() {
    static const TGuid id = {0x3B2854F3, 0x18C2, 0x4DF8, {0xB8, 0x0A, 0x92, 0x93, 0x54, 0x6B, 0xC7, 0xB1}};
    return id;
  }
  VORTAINE_STREAM_REPEATED_SLOTS
};

struct IMemoryStream : ICustomStream {
  typedef ICustomStream Base;
  static const TGuid& IID() {
    static const TGuid id = {0x72058A2E, 0xE7A9, 0x47D6, {0x8C, 0xEA, 0xD2, 0xE8, 0x02, 0xA8, 0x1A, 0xE7}};
    return id;
  }
  VORTAINE_STREAM_REPEATED_SLOTS
};

#undef VORTAINE_STREAM_REPEATED_SLOTS

extern "C" {
// Hands out a file stream, also when the open failed (test IsOpen). The file is
// opened with full access and no sharing; OpenExisting false creates or
// truncates it.
VORTAINE_EXPORT void VT_CALL CreateFileStream(PText fileName, TBool openExisting, IFileStream** out);
VORTAINE_EXPORT void VT_CALL CreateMemoryStream(IMemoryStream** out);
// End a stream: its file is closed (or its block freed) at once and the
// caller's reference is released. Holders of other references keep a valid
// object that reads as closed (file) or empty (memory).
VORTAINE_EXPORT void VT_CALL DeleteFileStream(IFileStream* stream);
VORTAINE_EXPORT void VT_CALL DeleteMemoryStream(IMemoryStream* stream);
}

#endif
