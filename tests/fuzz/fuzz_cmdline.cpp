// Calculation lines from outside (typed lines, stored documents) through
// cmd_execute_line. Byte 0 picks linear or 2-D input, the fraction setting
// and the complex mode; the rest is the line, ended by a 0 the harness adds.
// Whatever the line does, the SETUP bytes it borrows come back, the cursor
// stays inside the line, and a failed line leaves no work block behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"
#include "host/core/key_queue.h"

namespace {
int no_notice(uint32_t) { return 0; }

bool work_blocks_free() {
  for (uint32_t addr : g_work_block_addr)
    if (addr) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && var_reset_all() == 0;
  if (!ready || size < 1) return 0;
  g_line_notice = no_notice;
  const uint8_t selector = data[0];
  std::vector<uint8_t> line(data + 1, data + size);
  line.push_back(0);
  g_setup_record[83] = selector & 1;
  g_setup_record[95] = selector >> 1 & 1;
  g_setup_record[SETUP_COMPLEX] = selector >> 2 & 3;
  g_setup_record[98] = 0x5A;
  g_breaks_armed = 0;
  TokCursor cursor = tok_cursor_n(line.data(), line.size());
  CalcValue result = {};
  uint16_t conversion = 0;
  const int ok = cmd_execute_line(&cursor, &result, &conversion);
  if (g_setup_record[98] != 0x5A || (g_setup_record[59] & 0x08)) __builtin_trap();
  // never past the terminator: a lead byte before it is no token
  if (cursor.at > line.data() + line.size() - 1) __builtin_trap();
  if (!ok && !work_blocks_free()) __builtin_trap();
  if (ok) val_free_temp(&result);
  var_free_all();
  g_setup_record[83] = g_setup_record[95] = g_setup_record[SETUP_COMPLEX] = 0;
  g_setup_record[98] = 0;
  return 0;
}
