// The calculation screens: the list editor's calculations on "C_CND", and
// the graph screen's on a chosen graph with its regression graph drawn
// into slot 0 after DRAW.
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/statapp/sgraph_calc/sgraph_result_screen.h"
#include "firmware/statapp/sgraph_results/sgraph_results.h"
#include "firmware/statgraph/calc/sgraph_calc.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/statresult/statresult.h"
#include "registry/error_codes.h"

namespace {
// Runs a statistics calculation, shows its result and, on DRAW, plots a regression curve. The list
// editor comes in with a ready condition record; the graph screen comes in with a slot, whose
// lists are first copied into such a record and stored. Both refuse a regression that would read
// the Resid List, and both delete the previous stored result before computing. On the graph screen
// a new calculation switches slot 0 off, and drawing a regression switches it on again.
constexpr uint8_t kPlotModeBits = 0x0C;
constexpr int kSlotFirst = 1, kSlotLast = 3;
constexpr int kCondExColourLink = 16;
constexpr uint8_t kLineBlack = 0, kLineBlue = 1, kLabelBlue = 1;

// Record words are little-endian: the bytes 0x34, 0x12 read as 0x1234, and put writes them back in
// the same order.
uint16_t word(const uint8_t* p, int offset) { return static_cast<uint16_t>(p[offset] | p[offset + 1] << 8); }
void put(uint8_t* p, int offset, uint16_t v) {
  p[offset] = static_cast<uint8_t>(v);
  p[offset + 1] = static_cast<uint8_t>(v >> 8);
}
bool in_sheet() { return kern_is_current_app("@SSHEET") != 0; }
bool in_picture_plot() { return kern_is_current_app("@PICTPLT") != 0; }
bool in_dlog() { return kern_is_current_app("@D-LOG4") || kern_is_current_app("@D-LOG5"); }
// Sin and Logistic take no frequency list.
bool uses_frequency(int code) { return code != 17 && code != 18; }

// The Statistics application's Resid List: a regression may not take its
// data from the list that receives the residuals.
bool resid_list_taken(int code, uint16_t x, uint16_t y, uint16_t freq) {
  if (!kern_is_current_app("@STAT") || !sgraph_calc_is_regression(code)) return false;
  const uint16_t list = g_setup_record[SETUP_RESID_LIST];
  // 0 means that no residual list is set. Without this test a frequency word of 0 would count as a
  // match.
  if (list == 0) return false;
  return x == list || y == list || (uses_frequency(code) && freq == list);
}

int one_var_screen() { return sgraph_result_screen(kResultOneVar, false); }

// Slot 0 becomes the regression graph of the chosen slot's lists.
void make_regression_slot(int code, int slot, uint8_t* conds, uint8_t* extended) {
  // Slot 0's record is the start of the array, so it needs no offset, while slot 2 starts at 2 *
  // kCondSize.
  uint8_t* zero = conds;
  const uint8_t* chosen = conds + kCondSize * slot;
  put(zero, kCondDraw, 1);
  put(zero, kCondType, static_cast<uint16_t>(code));
  put(zero, kCondXList, word(chosen, kCondXList));
  put(zero, kCondYList, word(chosen, kCondYList));
  put(zero, kCondFreq, word(chosen, kCondFreq));
  if (!extended) return;
  uint8_t* ex0 = extended;
  const uint8_t* ex = extended + kCondExSize * slot;
  // The high nibble comes from the chosen slot and the low one is cleared: 0x12 gives 0x10. The
  // graph colour below instead keeps slot 0's own high nibble and replaces the low one.
  ex0[kCondExColourLink] = static_cast<uint8_t>(ex[kCondExColourLink] & 0xF0);
  ex0[kCondExGraphColour] =
      static_cast<uint8_t>((ex0[kCondExGraphColour] & 0xF0) | (in_dlog() ? kLineBlack : kLineBlue));
}

// The calculation of step 4: 0 or its error; -21 for a code it does not know.
int compute(int code, int slot, const uint8_t* conds, const uint8_t* extended, int data, uint8_t* cond) {
  const uint8_t* rec = conds + kCondSize * slot;
  if (code == kCalcTwoVar || sgraph_calc_is_regression(code)) {
    put(cond, kCalcCode, static_cast<uint16_t>(code));
    put(cond, kCalcTwoX, word(rec, kCondXList));
    put(cond, kCalcTwoY, word(rec, kCondYList));
    put(cond, kCalcTwoFreq, word(rec, kCondFreq));
    // The lists go into the application's store before the calculation, because the one- and
    // two-variable routines are called without the record.
    sgraph_store_calc_lists(cond, data, 2, 0, slot);
    if (code == kCalcTwoVar) return in_sheet() ? sgraph_calc_two_var_sheet() : sgraph_calc_two_var_lists();
    return sgraph_calc_regression_graph(cond);
  }
  // An unknown code leaves before anything is stored, and the caller then leaves slot 0 as it was.
  if (code != kCalcOneVar) return kCalcLeft;
  put(cond, kCalcCode, kCalcOneVar);
  // A Bar series has a data list but no frequency. The list words lie two bytes apart, so data 3
  // is read at kCondExBarData1 + 4.
  if (data >= 1 && data <= 3 && extended) {
    put(cond, kCalcOneX, word(extended + kCondExSize * slot, kCondExBarData1 + 2 * (data - 1)));
    put(cond, kCalcOneFreq, 0);
  } else {
    put(cond, kCalcOneX, word(rec, kCondXList));
    put(cond, kCalcOneFreq, word(rec, kCondFreq));
  }
  sgraph_store_calc_lists(cond, data, 1, 0, slot);
  return in_sheet() ? sgraph_calc_one_var_sheet() : sgraph_calc_one_var_lists();
}

// DRAW on a result: the regression drawn into slot 0 of the graph screen.
int draw_result(int code, GraphScreen* screen, int slot, uint8_t* conds, uint8_t* extended) {
  // Picture Plot gets no refresh here; bits 2 and 3 of the arrangement are cleared instead, so
  // 0x0F becomes 0x03.
  if (in_picture_plot())
    screen->arrangement = static_cast<uint8_t>(screen->arrangement & ~kPlotModeBits);
  else
    graph_refresh_screen(screen);
  // One- and two-variable results have no curve, so the refreshed screen is all that DRAW gives
  // them.
  if (!sgraph_calc_is_regression(code)) return kCalcDraw;
  make_regression_slot(code, slot, conds, extended);
  sgraph_store_graph_conds(conds);
  // In Picture Plot the work ends with the stored record; label and curve are not drawn here.
  if (in_picture_plot()) return kCalcDraw;
  sgraph_draw_graph_label(conds, 0, nullptr, sgraph_label_colour(extended, 0, conds, kLabelBlue));
  sbar_busy_show();
  // The error box is shown here, so the answer is kCalcReported and not the error code.
  if (const int e = sgraph_plot_curve(0, conds, extended, screen)) {
    sgraph_delete_stat_lists();
    err_report(static_cast<uint32_t>(e));
    return kCalcReported;
  }
  return kCalcDraw;
}
}  // namespace

int sgraph_calc_screen(const uint8_t* cond, int* error) {
  *error = 0;
  // The old result goes first, so it is lost even when the calculation is then refused or fails.
  var_statv_delete();
  const int code = word(cond, kCalcCode);
  // The two-variable words are read whatever the code is; for a code that is no regression the
  // check answers false without using them.
  if (resid_list_taken(code, word(cond, kCalcTwoX), word(cond, kCalcTwoY), word(cond, kCalcTwoFreq))) {
    *error = ERR_DATA_IN_USE;
    return kCalcScreenExit;
  }
  int e = 0;
  if (code == kCalcOneVar) {
    if ((e = sgraph_calc_one_var_lists()) == 0) return one_var_screen();
  } else if (code == kCalcTwoVar) {
    if ((e = sgraph_calc_two_var_lists()) == 0) return sgraph_result_screen(kResultTwoVar, false);
  } else if (sgraph_calc_is_regression(code)) {
    if ((e = sgraph_calc_regression_lists()) == 0) return sgraph_regression_screen(code);
  } else {
    // An unknown code exits with *error still 0, unlike a failed calculation, which exits with the
    // same screen code.
    return kCalcScreenExit;
  }
  *error = e;
  return kCalcScreenExit;
}

int sgraph_regression_screen(int code) { return sgraph_result_screen(code, false); }

int sgraph_graph_calc_result(int code) { return sgraph_result_screen(code, true); }

int sgraph_graph_calc(int mode, int code, GraphScreen* screen, int slot, uint8_t* conds, uint8_t* extended, int data) {
  if (mode == 0) {
    uint8_t cond[kCalcCondSize] = {};
    // The stored record is read first because compute fills in just the code and the words of its
    // own kind; the lists of the other kind keep their stored values.
    if (sgraph_read_calc_cond(cond) != 0) {
      sgraph_delete_stat_lists();
      err_show_box(ERR_MEMORY, 1);
      return kCalcReported;
    }
    // Every drawn slot 1-3 is checked, not just the chosen one: a calculation on slot 1 is refused
    // when drawn slot 3 uses the Resid List. This comes before the deletion below, so a refusal
    // keeps the previous result.
    for (int s = kSlotFirst; s <= kSlotLast; ++s) {
      const uint8_t* rec = conds + kCondSize * s;
      if (word(rec, kCondDraw) != 0 &&
          resid_list_taken(code, word(rec, kCondXList), word(rec, kCondYList), word(rec, kCondFreq))) {
        err_show_box(ERR_DATA_IN_USE, 1);
        return kCalcRefused;
      }
    }
    var_statv_delete();
    sbar_busy_show_once();
    break_arm();
    const int e = compute(code, slot, conds, extended, data, cond);
    if (e == kCalcLeft) return kCalcLeft;
    // The regression in slot 0 belongs to the previous calculation. It is switched off before the
    // error is looked at, so a failed calculation removes it too.
    put(conds, kCondDraw, 0);
    sgraph_store_graph_conds(conds);
    if (e) {
      sgraph_delete_stat_lists();
      var_statv_delete();
      err_report(static_cast<uint32_t>(e));
      return kCalcReported;
    }
  }
  // Mode 1 joins here and shows the stored result without computing.
  const int r = sgraph_graph_calc_result(code);
  if (r == kCalcDraw) return draw_result(code, screen, slot, conds, extended);
  // The graph is refreshed and the code still goes back to the caller.
  if (r == kCalcToggle) graph_refresh_screen(screen);
  return r;
}
