// Which first keys of a new calculation line continue from the answer
// above it (the table is tools/noterra/ans_codes.tsv).
#include "firmware/expr/token/token.h"
#include "firmware/noterra/lineedit/notr_lineedit.h"

extern const uint8_t g_notr_ans_single[256];
extern const uint16_t g_notr_ans_pairs[];

namespace {
constexpr uint32_t kUnitPage = 0xE7;
}

int notr_key_takes_ans(uint32_t key) {
  if (key < 0x100) return g_notr_ans_single[key];
  if (key > 0xFFFF) return 0;
  for (const uint16_t* p = g_notr_ans_pairs; *p; ++p)
    if (*p == key) return 1;
  if ((key >> 8) != kUnitPage) return 0;
  const Token t = {static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key), 0};
  return tok_is_unit(&t) ? 1 : 0;
}
