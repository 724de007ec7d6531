/*
 * Queries and small changes on the graph condition records: finding a drawn graph of a type,
 * switching slot 4 on, and overriding some SETUP bytes while a Pie or Bar graph is shown. The
 * override keeps the old bytes in one static buffer, so a hold must come before its restore, and a
 * second hold in between would save the forced values.
 */
#include "firmware/statgraph/state/sgraph_graph_state.h"

#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_sheet_pie.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/graphcond/graphcond.h"

namespace {
constexpr int kFunctionsSlot = 4;
constexpr unsigned kHeldOptions[] = {28, 29, 30, 33};
constexpr char kSheetFolder[] = "@SSHEET";
uint8_t g_held[sizeof kHeldOptions / sizeof kHeldOptions[0]];

// Any nonzero draw word counts here, while sgraph_find_drawn_type accepts only 1.
int drawn_any(const uint8_t* conds, uint16_t type) {
  for (int s = 0; s < kStatGraphSlotsDrawn; ++s) {
    const uint8_t* c = sgraph_cond_of(conds, s);
    if (sgraph_rec_word(c, kCondDraw) != 0 && sgraph_rec_word(c, kCondType) == type) return 1;
  }
  return 0;
}
}  // namespace

int sgraph_pie_drawn(const uint8_t* conds) { return drawn_any(conds, kSgPie); }
int sgraph_bar_drawn(const uint8_t* conds) { return drawn_any(conds, kSgBar); }

int sgraph_find_drawn_type(const uint8_t* conds, uint16_t type) {
  for (int s = 0; s < kStatGraphSlotsDrawn; ++s) {
    const uint8_t* c = sgraph_cond_of(conds, s);
    if (sgraph_rec_word(c, kCondDraw) == 1 && sgraph_rec_word(c, kCondType) == type) return s;
  }
  return -1;
}

int sgraph_enable_slot4(uint8_t* conds) {
  uint8_t* slot4 = conds + kCondSize * kFunctionsSlot;
  // The 16-bit draw word is set to 1, low byte first.
  slot4[kCondDraw] = 1, slot4[kCondDraw + 1] = 0;
  // The size includes the terminator, so the whole folder name must match, not just its beginning.
  // In that folder the sheet's own routine takes over and conds is not written from here.
  if (std::strncmp(g_kern_app_folder, kSheetFolder, sizeof kSheetFolder) == 0)  // ascii: folder
    return sgraph_sheet_enable_slot4();
  return var_gcnd_write(conds, nullptr);
}

void sgraph_hold_display_options(const uint8_t* conds, int direction) {
  const size_t n = sizeof kHeldOptions / sizeof kHeldOptions[0];
  if (direction == 1) {
    for (size_t k = 0; k < n; ++k) g_setup_record[kHeldOptions[k]] = g_held[k];
    return;
  }
  // Saved before the type test, so a later restore is valid even when no option was forced.
  for (size_t k = 0; k < n; ++k) g_held[k] = g_setup_record[kHeldOptions[k]];
  if (sgraph_find_drawn_type(conds, kSgPie) < 0 && sgraph_find_drawn_type(conds, kSgBar) < 0) return;
  for (size_t k = 0; k < n; ++k) g_setup_record[kHeldOptions[k]] = 1;
}
