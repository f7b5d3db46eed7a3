// The math library gives the same bits in every build: single-precision
// operations, rounded after each step, in the 32-bit DLL as on Linux. Inputs
// whose products and sums round differently when intermediates are kept
// wider (the x87 stack's 80 bits) expose any build that keeps them.
#include <gtest/gtest.h>
#include <stdint.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "math_fixture.h"

using vt_test::FloatsOf;
using vt_test::MatrixOf;

namespace {

// Each pair of Y values is far apart in size, yet their product is about 1, so all three terms of
// the dot product reach the last bits: about 1 + 1 - 0.778 = 1.222, which is 0x3F9C71C9. In
// Length3(kA) the opposite happens: X and Z vanish beside Y and the result is 10000001,
// 0x4B189681.
const TVector3 kA = {1.0f / 3, 1e7f + 1, -0.1f}, kB = {3.0000002f, 1e-7f, 7.7777777f};
// The sixteen floats go in as they lie in memory, and the last of each four is 0, 0, 0, 1.
const TMatrix4 kM = MatrixOf(
    {0.1f, 0.7f, 1.0f / 3, 0, 1e4f + 0.5f, -0.2f, 0.3f, 0, 1.0f / 7, 2.5e-5f, 0.9f, 0, 11.1f, -3.3f, 1e-3f, 1});
// Unlike kM, the last of each four here is not plain, so that column of the product is computed
// too: its first entry is 0.1 * 0.5 + 0.7 * 0 + 1/3 * 0.3 = 0.15, 0x3E19999A.
const TMatrix4 kN = MatrixOf(
    {1.1f, 0.01f, -1.0f / 9, 0.5f, 0.25f, 3.3f, 1e5f + 0.1f, 0, -7.1f, 0.2f, 1.0f / 11, 0.3f, 0.7f, 1e-4f, 2.2f, 1});

struct Case {
  const char* name;
  // Runs one operation and flattens what it returns, so a single number, a vector and a matrix can
  // all be compared by the same loop.
  std::function<std::vector<float>(IMath*)> result;
  std::vector<uint32_t> bits;  // as the Linux build gives them
};

// Copies the bytes instead of converting the value, so 1.0f gives 0x3F800000. Compared as
// integers, two results one rounding step apart differ, and so do 0 and -0.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

class MathBits : public vt_test::MathObject {};

TEST_F(MathBits, EveryBuildRoundsAfterEachStep) {
  // clang-format off
  const std::vector<Case> cases = {
      {"Dot3", [](IMath* m) { return std::vector<float>{m->Dot3(kA, kB)}; },
       {0x3F9C71C9}},
      {"Length3", [](IMath* m) { return std::vector<float>{m->Length3(kA)}; },
       {0x4B189681}},
      {"Distance3", [](IMath* m) { return std::vector<float>{m->Distance3(kA, kB)}; },
       {0x4B189681}},
      {"Cross", [](IMath* m) { return FloatsOf(m->Cross(kA, kB)); },
       {0x4C94596F, 0xC039203D, 0xCBE4E1C3}},
      {"Normalize3", [](IMath* m) { return FloatsOf(m->Normalize3(kB)); },
       {0x3EB84127, 0x324E15CD, 0x3F6ED932}},
      {"NormalizePlane", [](IMath* m) { return FloatsOf(m->NormalizePlane({kA.X, kB.Y, kB.Z, 1e3f + 0.3f})); },
       {0x3D2F61C2, 0x325CAE73, 0x3F7FC3E4, 0x43007DF6}},
      {"TransformPoint", [](IMath* m) { return FloatsOf(m->TransformPoint(kB, kM)); },
       {0x4148319C, 0xBF999338, 0x41000418}},
      {"MatrixMultiply", [](IMath* m) { return FloatsOf(m->MatrixMultiply(kM, kN)); },
       {0xC0053A07, 0x40182BB0, 0x4788B80C, 0x3E19999A, 0x462BD97B, 0x42C6CF5B, 0xC6A4EE52, 0x459C42B8, 0xC0C77383, 0x3E39DE09, 0x4024387C, 0x3EAECFBA, 0x41413F15, 0xC12C758D, 0xC8A121EC, 0x40D19C0F}},
      {"MatrixMulScalar", [](IMath* m) { return FloatsOf(m->MatrixMulScalar(kN, 1.0f / 3)); },
       {0x3EBBBBBC, 0x3B5A740E, 0xBD17B426, 0x3E2AAAAB, 0x3DAAAAAB, 0x3F8CCCCD, 0x4702355E, 0x00000000, 0xC0177778, 0x3D888889, 0x3CF83E10, 0x3DCCCCCE, 0x3E6EEEEF, 0x380BCF65, 0x3F3BBBBC, 0x3EAAAAAB}},
      {"QuaternionToMatrix", [](IMath* m) { return FloatsOf(m->QuaternionToMatrix({0.1f, 0.7f, 1.0f / 3, 0.6f})); },
       {0xBE4F1358, 0xBE851EBA, 0x3F681B4F, 0x00000000, 0x3F0A3D71, 0x3F41FDB9, 0x3EB17E4B, 0x00000000, 0xBF45F92D, 0x3F162FCA, 0x33800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3F800000}},
      {"QuaternionRotate", [](IMath* m) { return FloatsOf(m->QuaternionRotate(kB, {0.1f, 0.7f, 1.0f / 3, 0.6f})); },
       {0xC0D3E32D, 0x40721C10, 0x402E147E}},
      {"MatrixRotateX", [](IMath* m) { return FloatsOf(m->MatrixRotateX(0.7f)); },
       {0x3F800000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3F43CCB3, 0x3F24EB73, 0x00000000, 0x00000000, 0xBF24EB73, 0x3F43CCB3, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x3F800000}},
      {"QuaternionFromAxisAngle", [](IMath* m) { return FloatsOf(m->QuaternionFromAxisAngle(kB, 1.3f)); },
       {0x3FE86440, 0x3381F67A, 0x40969FCA, 0x3F4BCC26}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // No tolerance is applied from here on: a single wrong bit fails the case.
    std::vector<float> r = c.result(math);
    std::vector<uint32_t> got;
    for (float f : r) got.push_back(Bits(f));
    // The results are listed in the form the table uses, so a failure can be held against its row
    // word by word.
    std::string listed;
    for (uint32_t b : got) {
      // Each entry takes twelve characters and the terminating zero, which fits in sixteen.
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X, ", b);
      listed += hex;
    }
    // Comparing whole vectors also fails a case whose result has another number of components.
    EXPECT_EQ(got, c.bits) << c.name << ": {" << listed << "}";
  }
}

}  // namespace
