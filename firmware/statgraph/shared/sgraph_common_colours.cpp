// Common colours of per-element colour items and the copy of the colours
// two row ranges share.
#include <algorithm>

#include "firmware/number/value/calc_value.h"
#include "firmware/statgraph/shared/sgraph_shared.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr uint8_t kDclistCode = 252;
constexpr uint32_t kNibbleLimit = 999;
constexpr int kUnreadable = 4;
// Both readers answer 0 on success, so the caller can treat the two stores alike; code is not used
// for a DCLIST.
int colour_entry(uint8_t code, uint8_t number, uint32_t i, uint8_t* out) {
  return code == kDclistCode ? var_dclist_get(number, i, out) : var_list_companion_get(code, number, i, out);
}
}  // namespace

int sgraph_dclist_common_colour(uint8_t number, uint32_t n, uint8_t* colour) {
  uint8_t first = 0;
  bool same = true;
  // Every entry is read: one that cannot be read answers 0 with *colour kept.
  for (uint32_t i = 1; i <= n; ++i) {
    uint8_t c = 0;
    if (var_dclist_get(number, i, &c) != 0) return 0;
    if (i == 1)
      first = c;
    else
      same = same && c == first;
  }
  // Without this an empty range would set *colour to 0 although nothing was read.
  if (n == 0) return 0;
  *colour = first;
  // When entries differ the answer is 0 but *colour already holds entry 1, whereas a failed read
  // leaves it alone.
  return same ? 1 : 0;
}

void sgraph_list_common_nibble(uint8_t code, uint8_t number, uint32_t n, uint8_t* colour, int* differ) {
  *differ = 0;
  n = std::min(n, kNibbleLimit);
  uint8_t first = 0;
  for (uint32_t i = 1; i <= n; ++i) {
    uint8_t c = 0;
    // Ending early is no error: the entries read so far decide, and if entry 1 fails *colour keeps
    // the caller's value.
    if (colour_entry(code, number, i, &c) != 0) break;
    if (i == 1) {
      first = c;
      *colour = c;
    } else if (c != first) {
      *colour = 0;
      *differ = 1;
      return;
    }
  }
}

int sgraph_copy_overlap_colours(uint32_t first_a, uint32_t last_a, uint32_t first_b, uint32_t last_b, uint8_t code,
                                uint8_t source, uint8_t destination, uint8_t must_read) {
  if (must_read) {
    CalcValue v{};
    if (var_list_get(code, must_read, 1, &v) != 0) return kUnreadable;
  }
  // Ranges without a common row give from > to, so the loop is skipped and the result is 0.
  const uint32_t from = std::max(first_a, first_b), to = std::min(last_a, last_b);
  for (uint32_t row = from; row <= to && from >= 1; ++row) {
    uint8_t c = 0;
    // Sheet rows become 1-based list entries. With a = 2..6 and b = 4..9 the shared rows are 4..6,
    // and row 4 reads source entry 3 and writes destination entry 1. A failure returns at once and
    // keeps the rows already copied.
    if (var_list_companion_get(code, source, row - first_a + 1, &c) != 0) return kUnreadable;
    if (const int e = var_list_companion_set(code, destination, row - first_b + 1, c)) return e;
  }
  return 0;
}
