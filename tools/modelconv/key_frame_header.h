// The headers of the key-frame formats (MD2, MD3) checked against the
// file's own bytes before Open Asset Import Library reads them: its readers
// trust the counts and offsets they find, so a damaged file would have it
// read past the end of its buffer, or import the file once per frame a
// header merely claims.
#ifndef VT_TOOLS_MODELCONV_KEY_FRAME_HEADER_H
#define VT_TOOLS_MODELCONV_KEY_FRAME_HEADER_H

#include <stdint.h>

#include <string>

namespace modelconv {

enum class TKeyFrameFormat { MD2, MD3 };

// True when every count, size and offset of the header and (MD3) of each
// surface lies inside bytes, and every triangle's corners name vertices
// that exist; frames then holds the frame count, at least 1. Otherwise
// false with a message saying what is wrong.
bool CheckKeyFrameFile(const std::string& bytes, TKeyFrameFormat format, uint32_t* frames, std::string* error);

}  // namespace modelconv

#endif
