// Counted text: the engine's 8-bit string type.
//
// A text is one pointer-sized handle (PText) to an immutable, reference-counted
// block; the null handle is the empty text. No code-page conversion is ever
// applied. Each block records the function that frees it, so a text made by the
// engine and released by the host (or the reverse) goes back to the allocator
// of the module that made it.
//
// Across the boundary a text argument is borrowed (the callee adds a reference
// if it keeps it) and a text result is owned by the caller (TText::Adopt).
#ifndef VORTAINE_TEXT_H
#define VORTAINE_TEXT_H

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "abi.h"

#if defined(_MSC_VER)
extern "C" long _InterlockedIncrement(long volatile*);
extern "C" long _InterlockedDecrement(long volatile*);
#endif

struct TTextBlock {
  int32_t RefCount;
  int32_t Length;
  void(VT_CALL* Free)(TTextBlock* block);
  char Chars[1];  // Length bytes, then a terminating zero
};
typedef TTextBlock* PText;
// Every module that shares texts reads this layout: the free function after
// the two counts, the characters after it (at 12 on 32-bit, 16 on 64-bit).
static_assert(offsetof(TTextBlock, Length) == 4, "TTextBlock.Length");
static_assert(offsetof(TTextBlock, Free) == 8, "TTextBlock.Free");
static_assert(offsetof(TTextBlock, Chars) == 8 + sizeof(void*), "TTextBlock.Chars");

namespace vortaine_text {

// Internal linkage on purpose: every module gets its own copy, so the pointer
// stored in a block always leads back to the allocator that made it.
static void VT_CALL FreeBlock(TTextBlock* block) { free(block); }

static inline int32_t Increment(int32_t* count) {
#if defined(_MSC_VER)
  return _InterlockedIncrement(reinterpret_cast<long volatile*>(count));
#else
  return __atomic_add_fetch(count, 1, __ATOMIC_ACQ_REL);
#endif
}

static inline int32_t Decrement(int32_t* count) {
#if defined(_MSC_VER)
  return _InterlockedDecrement(reinterpret_cast<long volatile*>(count));
#else
  return __atomic_sub_fetch(count, 1, __ATOMIC_ACQ_REL);
#endif
}

// A new block holding a copy of the bytes, with one reference; null for none.
static inline PText Make(const char* bytes, int32_t length) {
  if (length <= 0) return 0;
  TTextBlock* b = static_cast<TTextBlock*>(malloc(sizeof(TTextBlock) + static_cast<size_t>(length)));
  if (!b) return 0;
  b->RefCount = 1;
  b->Length = length;
  b->Free = FreeBlock;
  if (bytes)
    memcpy(b->Chars, bytes, static_cast<size_t>(length));
  else
    memset(b->Chars, 0, static_cast<size_t>(length));
  b->Chars[length] = 0;
  return b;
}

static inline void AddRef(PText t) {
  if (t) Increment(&t->RefCount);
}

static inline void Release(PText t) {
  if (t && Decrement(&t->RefCount) == 0) t->Free(t);
}

}  // namespace vortaine_text

// Value-type wrapper over a counted text handle.
class TText {
 public:
  TText() : h_(0) {}
  TText(const char* s) : h_(s ? vortaine_text::Make(s, static_cast<int32_t>(strlen(s))) : 0) {}
  TText(const char* s, int32_t length) : h_(vortaine_text::Make(s, length)) {}
  TText(const std::string& s) : h_(vortaine_text::Make(s.data(), static_cast<int32_t>(s.size()))) {}
  TText(const TText& o) : h_(o.h_) { vortaine_text::AddRef(h_); }
  TText(TText&& o) noexcept : h_(o.h_) { o.h_ = 0; }
  TText& operator=(const TText& o) {
    vortaine_text::AddRef(o.h_);
    vortaine_text::Release(h_);
    h_ = o.h_;
    return *this;
  }
  TText& operator=(TText&& o) noexcept {
    if (this != &o) {
      vortaine_text::Release(h_);
      h_ = o.h_;
      o.h_ = 0;
    }
    return *this;
  }
  ~TText() { vortaine_text::Release(h_); }

  // Takes over a handle whose reference the caller owns (a text result).
  static TText Adopt(PText h) {
    TText t;
    t.h_ = h;
    return t;
  }
  // Shares a borrowed handle (a text argument).
  static TText Share(PText h) {
    vortaine_text::AddRef(h);
    return Adopt(h);
  }
  // Gives up this reference, to be returned as a text result.
  PText Detach() {
    PText h = h_;
    h_ = 0;
    return h;
  }

  PText Handle() const { return h_; }
  operator PText() const { return h_; }
  int32_t Length() const { return h_ ? h_->Length : 0; }
  bool Empty() const { return h_ == 0; }
  const char* CStr() const { return h_ ? h_->Chars : ""; }
  const char* Data() const { return CStr(); }
  std::string Str() const { return std::string(CStr(), static_cast<size_t>(Length())); }
  unsigned char operator[](int32_t i) const { return static_cast<unsigned char>(h_->Chars[i]); }

  friend bool operator==(const TText& a, const TText& b) {
    return a.Length() == b.Length() && memcmp(a.CStr(), b.CStr(), static_cast<size_t>(a.Length())) == 0;
  }
  friend bool operator!=(const TText& a, const TText& b) { return !(a == b); }
  friend TText operator+(const TText& a, const TText& b) {
    TText r;
    r.h_ = vortaine_text::Make(0, a.Length() + b.Length());
    if (r.h_) {
      memcpy(r.h_->Chars, a.CStr(), static_cast<size_t>(a.Length()));
      memcpy(r.h_->Chars + a.Length(), b.CStr(), static_cast<size_t>(b.Length()));
    }
    return r;
  }

 private:
  PText h_;
};

#endif
