#include "firmware/screen/keys/key_starts.h"

namespace {
// The number and function tokens (EXP, brackets, the point, the functions
// and their inverses, (-), the constants and the two-byte starters).
constexpr uint32_t kTokens[] = {15,  40,  41,  46,  129, 130, 131, 133, 134, 135, 137, 139, 144, 145,    146,   147,
                                149, 150, 153, 155, 165, 168, 169, 181, 184, 185, 205, 206, 208, 0x7F50, 0x7F54};
}  // namespace

int key_starts_expression(uint32_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return 1;
  for (uint32_t t : kTokens)
    if (t == key) return 1;
  return 0;
}
