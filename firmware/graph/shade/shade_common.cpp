// The inequality pen by union or intersection drawing, the label band's
// flags and the busy indicator of the shading operations.
#include "firmware/graph/shade/shade_internal.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
// An entry with this type bit skips the overlap pens in graph_shade_ineq_pen and takes its action
// from the count, whatever the setup byte holds.
constexpr uint32_t kOwnColour = 0x04;
constexpr int kStyleOverlapBase = 12;  // 13..16 the first four colours, 12 black and white
constexpr int kOverlapColours = 4;
constexpr int kStyleChecker = 64, kStyleErase = 0xC0;
// Set by finish() in the inequality shading after a complement span is drawn, and held until
// graph_shade_take_erased reads and clears it.
bool g_erased = false;
}  // namespace

bool graph_shade_take_erased() {
  const bool erased = g_erased;
  g_erased = false;
  return erased;
}

void graph_shade_note_erased() { g_erased = true; }

GraphFuncTableEntry* graph_shade_entry(GraphScreen* s, int index, uint8_t** layer) {
  GraphFuncTableEntry* table = graph_func_table(s);
  *layer = graph_screen_layer(s);
  // The layer is stored before these checks, so it may be set even when the result is null;
  // callers must test the returned entry.
  if (!table || !*layer || index < 0 || index >= kGraphTableMax) return nullptr;
  return &table[index];
}

// With overlap pens, count 3 gives style 15, while 0 or 5 falls back to 12. Otherwise count 1
// shades, 2 erases, and other counts draw nothing.
IneqPen graph_shade_ineq_pen(const GraphScreen* s, const GraphFuncTableEntry& e) {
  const int n = s->inequality_count;
  if (g_setup_record[SETUP_INEQ_TYPE] != 0 && !(e.type & kOwnColour))
    return {IneqAction::region, n >= 1 && n <= kOverlapColours ? kStyleOverlapBase + n : kStyleOverlapBase};
  if (n == 1) return {IneqAction::region, kStyleChecker};
  if (n == 2) return {IneqAction::complement, kStyleErase};
  return {IneqAction::none, 0};
}

uint32_t graph_shade_band_flags(const GraphScreen* s, const GraphFuncTableEntry& e) {
  // Bits 4 and 5 form one number: 0x10 gives 1 and turns the mode on, 0x30 gives 3 and does not.
  const bool label_mode = ((s->arrangement >> 4) & 3) == 1;
  return label_mode && e.kind != 0 ? s->flags | GAREA_LAYERS_ONLY : s->flags & ~GAREA_LAYERS_ONLY;
}

void graph_shade_busy() {
  if (kern_ready_word != 1) sbar_busy_show();
}
