// STAND-IN: see the header.
#include "firmware/graph/trace/standin_sgraph_input_keys.h"

bool sgraph_key_starts_input(uint32_t key) {
  constexpr uint32_t kNegative = 0x87, kExp = 0x0F;
  // Digit keys have the codes of their characters, so a range test suffices.
  return (key >= '0' && key <= '9') || key == '.' || key == kNegative || key == kExp;
}
