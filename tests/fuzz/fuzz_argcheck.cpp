// Token strings from outside (stored functions, programs, imported files)
// through the syntax check of a kept expression argument. Byte 0 picks the
// function whose first argument the rest is; the harness adds the final 0.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/expr/argcheck/argcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const uint8_t kFunctions[][2] = {{0x7F, 0x28}, {0x8D, 0}, {0x7F, 0x26}, {0x7F, 0x29}, {0x7F, 0x2C}};
  const uint8_t* f = kFunctions[data[0] % 5];
  std::vector<uint8_t> string(f, f + (f[1] ? 2 : 1));
  string.insert(string.end(), data + 1, data + size);
  string.push_back(0);
  TokCursor cursor = tok_cursor_n(string.data(), string.size());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  const uint8_t code = expr_check_expr_arg(&token, &cursor);
  if (code != 0 && code != 2 && code != 7 && code != 62 && code != 91) __builtin_trap();
  if (cursor.at > string.data() + string.size() - 1) __builtin_trap();
  return 0;
}
