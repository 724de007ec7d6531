// The list editor's statistics commands: graphs drawn, settings screens
// opened and calculations run, each ending in one screen code.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statapp/calcset/stat_calcset.h"
#include "firmware/statapp/graphset/stat_condition.h"
#include "firmware/statapp/graphset/stat_graph_select.h"
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

namespace {
// Runs one statistics command of the list editor and turns the answers of the screens it opens
// into the kSg codes. sgraph_stat_command loads the condition records into shared buffers, clears
// two draw flags, stores the records and then draws graphs, opens a settings screen or starts a
// calculation. sgraph_run_calc and sgraph_show_graphs can also be called directly; they report
// calculation errors and delete the work lists when a graph screen is left for good.
constexpr int kSelectDraw = -10, kSelectExit = -2, kSelectQuit = -1;
constexpr int kCalcBreakAnswer = -15;

// The list editor's calculation commands and their calculation codes.
struct CommandCalc {
  uint32_t command;
  int code;
};
// Command 13 has no entry because the dispatcher opens the calculation settings for it.
constexpr CommandCalc kCommandCalcs[15] = {
    {10, 20}, {11, 19}, {12, 21}, {14, 9},  {15, 10}, {16, 11}, {17, 12}, {18, 13},
    {19, 14}, {20, 15}, {21, 16}, {22, 17}, {23, 18}, {24, 25}, {25, 26},
};

// The condition records the commands work on (kept off the stack: the
// screens below wait for keys).
uint8_t g_conds[kGcndRecordsSize];
uint8_t g_extended[kGcndexRecordsSize];

// Stores the low byte first, the order in which sgraph_entry.cpp reads its words: 0x0102 becomes
// 02 01.
void put(uint8_t* p, int offset, uint16_t v) {
  p[offset] = static_cast<uint8_t>(v);
  p[offset + 1] = static_cast<uint8_t>(v >> 8);
}
void set_draw(int slot, uint16_t on) { put(g_conds + kCondSize * slot, kCondDraw, on); }

int read_conditions() {
  if (var_gcndex_read(g_conds, g_extended) == 0) return 0;
  // A failed first read is answered by storing defaults and reading once more; only a second
  // failure counts as an error.
  if (var_statgraph_defaults() != 0 || var_gcndex_read(g_conds, g_extended) != 0) return ERR_MEMORY;
  return 0;
}

int calc_command(uint32_t command) {
  for (const CommandCalc& c : kCommandCalcs) {
    if (c.command != command) continue;
    const int r = sgraph_run_calc(c.code);
    // Only a break and a quit keep a code of their own; every other answer counts as a normal
    // exit.
    return r == kCalcBreakAnswer ? kSgCalcBreak : r == kCalcScreenQuit ? kSgCancelled : kSgLeft;
  }
  return kSgLeft;
}

int select_then_draw(int flag) {
  // Flag 1 skips the selection screen and draws with the records as they were read.
  if (flag == 1) return sgraph_show_graphs(1, g_conds, g_extended);
  const int r = stat_graph_select_screen(g_conds);
  if (r == kSelectDraw) return sgraph_show_graphs(1, g_conds, g_extended);
  if (r == kSelectExit) return kSgLeft;
  if (r == kSelectQuit) return kSgCancelled;
  return r;
}
}  // namespace

int sgraph_stat_command(uint32_t command, int flag) {
  uint8_t cond[kCalcCondSize];
  if (read_conditions() != 0 || sgraph_read_calc_cond(cond) != 0) {
    err_show_box(ERR_MEMORY, 1);
    return kSgLeft;
  }
  // Has to come before the draw flags are cleared, since the last graphs are shown again by the
  // flags they were drawn with.
  if (command == 0) return sgraph_show_graphs(0, g_conds, g_extended);
  set_draw(0, 0);
  set_draw(4, 0);
  var_gcnd_write(g_conds, nullptr);
  var_gcnd_write(g_conds, g_extended);
  switch (command) {
    case 5:
    case 6:
    case 7:
      // Leaves exactly one of slots 1 to 3 on: command 6 turns on slot 2 and turns off 1 and 3.
      // The records were stored before this change, so they are written again.
      for (int slot = 1; slot <= 3; ++slot) set_draw(slot, slot == static_cast<int>(command) - 4 ? 1 : 0);
      var_gcnd_write(g_conds, nullptr);
      return sgraph_show_graphs(1, g_conds, g_extended);
    case 8:
      return select_then_draw(flag);
    case 9:
      return stat_condition_screen(g_extended, g_conds) == kSelectQuit ? kSgCancelled : kSgLeft;
    case 13:
      return stat_calc_settings_screen(cond) == kSelectQuit ? kSgCancelled : kSgLeft;
    default:
      return calc_command(command);
  }
}

int sgraph_run_calc(int code) {
  sbar_busy_show_once();
  break_arm();
  uint8_t cond[kCalcCondSize];
  if (sgraph_read_calc_cond(cond) != 0) {
    var_statv_delete();
    err_report(ERR_MEMORY);
    return kCalcScreenExit;
  }
  // The code travels inside the condition record, which is the only way sgraph_calc_screen learns
  // which calculation to run.
  put(cond, kCalcCode, static_cast<uint16_t>(code));
  var_ccnd_write(cond);
  int error = 0;
  const int r = sgraph_calc_screen(cond, &error);
  // The error decides, not r: the screen's answer is passed on only when no error was set.
  if (error == 0) return r;
  var_statv_delete();
  err_report(static_cast<uint32_t>(error));
  return kCalcScreenExit;
}

int sgraph_show_graphs(int mode, uint8_t* conds, uint8_t* extended) {
  int error = 0;
  const int r = sgraph_graph_entry(extended, conds, &error, mode);
  // The toggle keeps the work lists so that mode 0 can draw from them again. A reported error
  // becomes kSgLeft, because the user has already seen its box.
  switch (r) {
    case kSgRebuild:
    case kSgCancelled:
    case kSgLeft:
    case kSgFormatLast:
      sgraph_delete_stat_lists();
      return r;
    case kSgToggle:
      return r;
    case kSgReported:
      sgraph_delete_stat_lists();
      return kSgLeft;
    default:
      return kSgCancelled;
  }
}
