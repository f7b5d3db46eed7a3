/*
 * Translates X keys into Windows virtual-key codes, either from a symbol alone or from a whole key
 * press. The symbol path uses arithmetic for letters, digits and function keys, and a table for
 * the rest. The key path tries the symbols the layout supplies first and falls back on the
 * physical position only when they yield nothing. Both tables are constant, so the result depends
 * on the arguments alone, and 0 means "no code" at each step.
 */
#include "platform/x11/keys.h"

#include <X11/keysym.h>

namespace vt {
namespace platform {
namespace x11 {

namespace {

struct KeyPair {
  KeySym Symbol;
  uint32_t VirtualKey;
};

// Keys whose code does not follow from a range below.
const KeyPair kKeys[] = {
    {XK_BackSpace, 0x08},    {XK_Tab, 0x09},          {XK_ISO_Left_Tab, 0x09},
    {XK_Clear, 0x0C},        {XK_Return, 0x0D},       {XK_KP_Enter, 0x0D},
    {XK_Shift_L, 0x10},      {XK_Shift_R, 0x10},      {XK_Control_L, 0x11},
    {XK_Control_R, 0x11},    {XK_Alt_L, 0x12},        {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},       {XK_Meta_R, 0x12},       {XK_ISO_Level3_Shift, 0x12},
    {XK_Pause, 0x13},        {XK_Caps_Lock, 0x14},    {XK_Escape, 0x1B},
    {XK_space, 0x20},        {XK_Prior, 0x21},        {XK_Next, 0x22},
    {XK_End, 0x23},          {XK_Home, 0x24},         {XK_Left, 0x25},
    {XK_Up, 0x26},           {XK_Right, 0x27},        {XK_Down, 0x28},
    {XK_Select, 0x29},       {XK_Print, 0x2C},        {XK_Insert, 0x2D},
    {XK_Delete, 0x2E},       {XK_Help, 0x2F},         {XK_Super_L, 0x5B},
    {XK_Super_R, 0x5C},      {XK_Menu, 0x5D},         {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},       {XK_KP_Separator, 0x6C}, {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E},   {XK_KP_Divide, 0x6F},    {XK_Num_Lock, 0x90},
    {XK_Scroll_Lock, 0x91},  {XK_KP_Home, 0x24},      {XK_KP_End, 0x23},
    {XK_KP_Prior, 0x21},     {XK_KP_Next, 0x22},      {XK_KP_Left, 0x25},
    {XK_KP_Up, 0x26},        {XK_KP_Right, 0x27},     {XK_KP_Down, 0x28},
    {XK_KP_Insert, 0x2D},    {XK_KP_Delete, 0x2E},    {XK_KP_Begin, 0x0C},
    {XK_semicolon, 0xBA},    {XK_equal, 0xBB},        {XK_comma, 0xBC},
    {XK_minus, 0xBD},        {XK_period, 0xBE},       {XK_slash, 0xBF},
    {XK_grave, 0xC0},        {XK_bracketleft, 0xDB},  {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},   {XK_less, 0xE2},
};

// The US layout's codes by evdev keycode (X keycode = evdev code + 8) for
// the keys whose symbol depends on the layout.
struct PositionKey {
  // The X keycode itself, with the 8 already added: Q is evdev 16, so its entry is 24.
  unsigned Keycode;
  uint32_t VirtualKey;
};
const PositionKey kPositions[] = {
    {10, '1'}, {11, '2'},  {12, '3'},  {13, '4'},  {14, '5'},  {15, '6'},  {16, '7'},  {17, '8'},
    {18, '9'}, {19, '0'},  {20, 0xBD}, {21, 0xBB}, {24, 'Q'},  {25, 'W'},  {26, 'E'},  {27, 'R'},
    {28, 'T'}, {29, 'Y'},  {30, 'U'},  {31, 'I'},  {32, 'O'},  {33, 'P'},  {34, 0xDB}, {35, 0xDD},
    {38, 'A'}, {39, 'S'},  {40, 'D'},  {41, 'F'},  {42, 'G'},  {43, 'H'},  {44, 'J'},  {45, 'K'},
    {46, 'L'}, {47, 0xBA}, {48, 0xDE}, {49, 0xC0}, {51, 0xDC}, {52, 'Z'},  {53, 'X'},  {54, 'C'},
    {55, 'V'}, {56, 'B'},  {57, 'N'},  {58, 'M'},  {59, 0xBC}, {60, 0xBE}, {61, 0xBF}, {94, 0xE2},
};

// These symbols sit on the shifted level of keypad keys, so callers pass the shifted symbol, not
// the unshifted one.
bool IsKeypadDigit(KeySym s) { return (s >= XK_KP_0 && s <= XK_KP_9) || s == XK_KP_Decimal || s == XK_KP_Separator; }

uint32_t VirtualKeyAtPosition(unsigned keycode) {
  for (const PositionKey& k : kPositions)
    if (k.Keycode == keycode) return k.VirtualKey;
  return 0;
}

}  // namespace

uint32_t VirtualKeyOfKey(unsigned keycode, KeySym unshifted, KeySym shifted, bool numLock) {
  // Must come first: the 7 key of the keypad has XK_KP_Home unshifted, which would give 0x24
  // instead of 0x67. A separator takes the decimal key's 0x6E here, while the symbol table gives
  // it 0x6C.
  if (numLock && IsKeypadDigit(shifted)) return shifted == XK_KP_Separator ? 0x6E : VirtualKeyOf(shifted);
  if (uint32_t vk = VirtualKeyOf(unshifted)) return vk;
  // Reached only when the unshifted symbol has no code. An AZERTY key with ampersand below and 1
  // above gives 0x31.
  if (shifted >= XK_0 && shifted <= XK_9) return static_cast<uint32_t>('0' + (shifted - XK_0));
  // A Cyrillic letter on keycode 24 matches nothing above and ends up as 'Q'.
  return VirtualKeyAtPosition(keycode);
}

uint32_t VirtualKeyOf(KeySym s) {
  // Both letter cases give the capital's code, so XK_c and XK_C are both 0x43.
  if (s >= XK_a && s <= XK_z) return static_cast<uint32_t>('A' + (s - XK_a));
  if (s >= XK_A && s <= XK_Z) return static_cast<uint32_t>('A' + (s - XK_A));
  if (s >= XK_0 && s <= XK_9) return static_cast<uint32_t>('0' + (s - XK_0));
  if (s >= XK_KP_0 && s <= XK_KP_9) return static_cast<uint32_t>(0x60 + (s - XK_KP_0));
  // XK_F1 to XK_F24 are consecutive, so F4 gives 0x70 + 3 = 0x73, which equals kVkF4.
  if (s >= XK_F1 && s <= XK_F24) return static_cast<uint32_t>(0x70 + (s - XK_F1));
  for (const KeyPair& k : kKeys)
    if (k.Symbol == s) return k.VirtualKey;
  return 0;
}

}  // namespace x11
}  // namespace platform
}  // namespace vt
