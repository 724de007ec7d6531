// Bracketed argument counts of functions (tables generated from
// tools/expr/arg_counts.tsv; the statement commands' few counts here).
#include "firmware/expr/core/expr_core.h"

bool tok_arg_count(const Token* token, int* min, int* max) {
  int packed = 0;
  if (token->lead == 0xF7) {
    switch (token->second) {
      case 0x11:
      case 0x12:
      case 0xB0:
      case 0xB1:
        packed = 0x11;
        break;  // Send( Receive( SortA( SortD(
      case 0xAF:
        packed = 0x22;
        break;  // PxlTest(
      default:
        break;
    }
  } else {
    const int table = token->lead == 0x7F ? 1 : token->lead == 0xF9 ? 2 : 0;
    const uint8_t b = table ? token->second : token->lead;
    packed = kArgCountTable[table][(b & 0x0F) * 16 + (b >> 4)];
  }
  *min = packed & 0x0F;
  *max = packed >> 4 == 15 ? 999 : packed >> 4;
  return packed != 0;
}
