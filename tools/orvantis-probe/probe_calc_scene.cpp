// orvantis-probe scene calc [--load IMG] [--image OUT] <headless options>: a
// calculation screen run by keys on the main memory of IMG (else a formatted
// one). Each line is typed into an expression field (text only), run with
// cmd_execute_line and printed as `cmd_execute_line -> <ret> <value>
// conv=<n>`; the result text (fmt_value_result) is drawn on the next row.
// EXIT ends the scene. Ans and its kin read the results kept in the
// notebook's document (probe_notebook.h). Main memory goes to OUT at EXIT
// and when the keys given are used up.
#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_notebook.h"

namespace {
constexpr int kFieldKindStore = 2 * 2;  // expression keys, STO and Ans
constexpr int kTextOnly = 16;
constexpr int kLineHeight = 24;
constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF;

void calc_entry() {
  probe_scene_start(probe_scene_load().empty());
  probe_notebook_install();
  int row = 0;
  for (;;) {
    char buf[kExprBufferSize] = {};
    uint8_t value[24] = {};
    unsigned key = KEY_AC;
    const int y = kLineHeight * (row % 3) * 2;
    const int r = input_edit_expression(nullptr, &key, buf, 0, 1, y, value, kFieldKindStore | kTextOnly, nullptr, 0);
    if (r != INPUT_ACCEPTED) break;
    TokCursor cursor = tok_cursor_own(buf);
    TupleValue result = {};
    uint16_t conversion = 0;
    const int ok = cmd_execute_line(&cursor, tuple_calc(&result), &conversion);
    g_breaks_armed = 0;
    if (ok) probe_notebook_record(*tuple_calc(&result));
    std::printf("cmd_execute_line -> %d %s conv=%u\n", ok, expr_value_text(&result).c_str(), conversion);
    if (ok) {
      char text[kFmtTextSize] = {};
      const int kind = conversion;
      fmt_value_result(&kind, tuple_calc(&result), text);
      disp_print_xy(0, y + kLineHeight, text, 0, -1, kBlack, kWhite, 1);
      val_free_temp(tuple_calc(&result));
    }
    std::fflush(stdout);
    ++row;
  }
  std::printf("exit\n");
  std::fflush(stdout);
  probe_scene_write_image();
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}

FirmwareEntryFn prepare_calc(const ProbeArgs& own) {
  if (!own.empty()) return nullptr;
  probe_scene_write_image_at_end();
  return calc_entry;
}
ProbeScene reg_calc("calc", prepare_calc, "[--load IMG] [--image OUT] [headless options]");
}  // namespace
