/*
 * Gives the plotters their common ground: which lists a condition record names, which colour list
 * belongs to a slot, clamped coordinates, element access and colour storage made on demand. The
 * ensure functions look first and create only what is absent, so colours already stored survive
 * repeated calls. sgraph_ensure_dclist shows the error box itself, while sgraph_ensure_companion
 * returns the bare code and leaves reporting to its caller.
 */
#include "firmware/statgraph/plot/sgraph_plot_common.h"

#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_hooks.h"
#include "firmware/statgraph/data/sgraph_list_element.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kPointCycle[kPointCycleLength] = {1, 4, 2, 5, 0};
constexpr uint8_t kHistCycle[kHistCycleLength] = {1, 4, 2, 5, 3, 6};
// DCLIST(s + offset) of each colour list.
constexpr int kColourListOffset[] = {-1, 2, 5, 8, 14, 17, 20, 23};
constexpr int kCreateNoRoom = 48, kCreateOther = 22;
}  // namespace

SgraphLists sgraph_lists_of(const uint8_t* cond) {
  return {static_cast<uint8_t>(sgraph_rec_word(cond, kCondXList)),
          static_cast<uint8_t>(sgraph_rec_word(cond, kCondYList)),
          static_cast<uint8_t>(sgraph_rec_word(cond, kCondFreq))};
}

int sgraph_mark_code(uint16_t mark_type) { return mark_type == 1 ? 4 : mark_type == 2 ? 2 : 0; }

// The offset table is indexed by the enum, so both must keep the same order. Example: kClXyLine in
// slot 2 is 2 + 2 = DCLIST 4.
uint8_t sgraph_dclist_number(SgraphColourList list, int slot) {
  return static_cast<uint8_t>(slot + kColourListOffset[list]);
}

// Positions count from 0 and wrap: position 6 takes entry 1, colour 4.
uint8_t sgraph_point_cycle_colour(uint32_t position) { return kPointCycle[position % kPointCycleLength]; }
uint8_t sgraph_hist_cycle_colour(uint32_t position) { return kHistCycle[position % kHistCycleLength]; }

// The flags are returned even after clamping, so a caller can still tell an outside value from one
// that lies at the edge.
uint16_t sgraph_x_to_col_clamped(GraphScreen* screen, const BcdReal* x, int32_t* column) {
  const uint16_t f = sgraph_x_to_col_wide(screen, x, column);
  if (f & kPlotOutRight) *column = kWideRightColumn;
  if (f & kPlotOutLeft) *column = kWideLeftColumn;
  return f;
}

uint16_t sgraph_y_to_row_clamped(GraphScreen* screen, const BcdReal* y, int32_t* row) {
  const uint16_t f = sgraph_y_to_row_wide(screen, y, row);
  if (f & kPlotOutAbove) *row = kWideTopRow;
  if (f & kPlotOutBelow) *row = kWideBottomRow;
  return f;
}

int sgraph_read_real(uint8_t code, uint8_t number, uint32_t index, BcdReal* out) {
  return sgraph_list_element(code, number, index, out->bytes);
}

// Only the 12 bytes of the real are copied; the rest of the element stays zero. Whatever the
// storing code, a failure is answered as kSgNoMemory.
int sgraph_store_real(uint8_t code, uint8_t number, uint32_t index, const BcdReal& value) {
  CalcValue v{};
  std::memcpy(v.b, value.bytes, 12);
  return var_list_store_element(code, number, index, &v) ? kSgNoMemory : 0;
}

// Without a stack guard hook, ERR_EXAM_MODE shows nothing here.
void sgraph_report_error(int code) {
  if (code != ERR_EXAM_MODE)
    kglue_error_box(static_cast<uint32_t>(code));
  else if (g_key_hooks.popup_stack_guard)
    g_key_hooks.popup_stack_guard(0);
}

int sgraph_report_colour_failure(int creation_code) {
  const int code = creation_code == kCreateNoRoom ? kSgNoMemory : kCreateOther;
  kglue_error_box(static_cast<uint32_t>(code));
  return code;
}

// A failed lookup is negated to keep it apart from the answers 0 and 1; callers turn the sign back
// before they report it.
int sgraph_companion_exists(uint8_t code, uint8_t number) {
  int found = 0;
  if (int c = var_list_companion_find(code, number, &found)) return -c;
  return found ? 1 : 0;
}

int sgraph_ensure_companion(uint8_t code, uint8_t number) {
  const int e = sgraph_companion_exists(code, number);
  if (e < 0) return -e;
  if (e == 1) return 0;
  return var_list_companion_create(code, number, var_list_dim(code, number));
}

int sgraph_ensure_dclist(uint8_t number, uint32_t n, uint8_t (*entry)(uint32_t i, const void* context),
                         const void* context) {
  int found = 0;
  if (int c = var_dclist_find(number, &found)) return sgraph_report_colour_failure(c);
  // An existing list is kept as it is, even if its length is not n; entry is called only for a new
  // list.
  if (found) return 0;
  if (int c = var_dclist_create(number, n)) return sgraph_report_colour_failure(c);
  for (uint32_t i = 1; i <= n; ++i)
    if (int c = var_dclist_set(number, i, entry(i, context))) return sgraph_report_colour_failure(c);
  return 0;
}

// One disagreement is final: 4, 4, 2 ends as mixed with colour 0, and later values are ignored.
void SgraphCommonColour::take(uint8_t c) {
  if (mixed) return;
  if (!any) {
    any = true, colour = c;
  } else if (c != colour) {
    fail();
  }
}
