// Token strings from outside (main memory, the clipboard, imported files)
// through the evaluator core. Byte 0 picks the base mode, the derivative
// count and the result kinds; the rest is the string, ended by a 0 that the
// harness adds (a 0 inside ends it early, as it would in memory; a 0 after
// the lead byte 0x7F or 0xF7 is the second byte of Xmin or If, and the
// string then ends at the next 0, which the harness adds too).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && var_reset_all() == 0;
  if (!ready || size < 1) return 0;
  const uint8_t selector = data[0];
  std::vector<uint8_t> string(data + 1, data + size);
  string.push_back(0);
  string.push_back(0);
  g_setup_record[23] = (selector & 3) == 3 ? 15 : (selector & 3) == 2 ? 1 : 0;
  g_setup_record[98] = selector >> 2 & 1;
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor_n(string.data(), string.size());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue value = {};
  value.b[kTupleCountByte] = selector >> 3 & 3;
  const uint32_t flags = selector & 0x20 ? 0x00BF0001 : kExprAnyKind;
  if (expr_eval_core(&cursor, &token, &value, &state, flags) == 0 && (state.op_count || state.value_count))
    __builtin_trap();
  if (cursor.at > string.data() + string.size() - 1) __builtin_trap();  // never past the last 0
  g_setup_record[23] = 0;
  g_setup_record[98] = 0;
  return 0;
}
