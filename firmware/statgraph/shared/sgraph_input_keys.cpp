// The keys that start a value input on the statistical graph screens and
// the graph screen's trace: digits, letters and the numeric tokens.
#include <algorithm>
#include <iterator>

#include "firmware/statgraph/shared/sgraph_shared.h"

namespace {
constexpr uint32_t kTokenKey = 32592;
// One-byte tokens: EXP, brackets, '.', the functions and signs.
constexpr uint32_t kTokens[] = {15,  40,  41,  46,  129, 130, 131, 133, 134, 135, 137, 139, 145, 146,
                                147, 149, 150, 153, 155, 165, 168, 169, 181, 184, 185, 205, 206, 208};
}  // namespace

int sgraph_key_starts_input(uint32_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == kTokenKey) return 1;
  return std::find(std::begin(kTokens), std::end(kTokens), key) != std::end(kTokens) ? 1 : 0;
}
