// The value calculation of the statistical graph screen: the ring over the
// drawn regression slots and the graph functions of slot 4.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"
#include "firmware/statapp/sgraph_valuecalc/sgraph_valuecalc.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/shared/sgraph_shared.h"

namespace {
// Runs the value calculation as a ring: the drawn regression slots 0-3 are visited one by one,
// then the functions of slot 4, until a screen answers with something other than next or previous.
// The loop in sgraph_value_calc holds the current slot and the last direction; the screens only
// report which way the user left them.
constexpr int kFunctionsSlot = 4;
constexpr int32_t kMiddleColumn = 192;
constexpr int32_t kPictMenu = 0, kValueMenu = 7;
// The status line "[up]/[down]:Select graph" (message 1912).
constexpr uint32_t kSelectTitle[3] = {1, 1912, 3840};
constexpr uint32_t kSelectState = 0x303;

bool picture_plot() { return kern_is_current_app("@PICTPLT") != 0; }
bool drawn_regression(const uint8_t* conds, int slot) {
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  return sgraph_rec_word(cond, kCondDraw) == 1 && sgraph_type_is_regression(sgraph_rec_word(cond, kCondType));
}

int first_slot(const uint8_t* conds) {
  for (int s = 0; s < kFunctionsSlot; ++s)
    if (drawn_regression(conds, s)) return s;
  // Slot 4 is the start only when no regression is drawn. The -1 for nothing at all becomes
  // kValueNothing in the caller.
  return sgraph_rec_word(sgraph_cond_of(conds, kFunctionsSlot), kCondDraw) == 1 ? kFunctionsSlot : -1;
}

void show_select_title() {
  uint32_t words[3] = {kSelectTitle[0], kSelectTitle[1], kSelectTitle[2]};
  disp_status_title(2, "", words);
  disp_status_state(3, kSelectState, nullptr, nullptr);
  sbar_mark_dirty();
}
}  // namespace

int sgraph_value_calc(GraphScreen* screen, uint8_t* conds, uint8_t* extended) {
  fkey_clear_level();
  if (picture_plot()) fkey_replace_level(kPictMenu);
  int slot = first_slot(conds);
  if (slot < 0) return kValueNothing;
  BcdReal x{};
  sgraph_svc_col_to_x(screen, kMiddleColumn, &x);
  if (!picture_plot()) fkey_replace_level(kValueMenu);
  const int count = sgraph_count_value_curves(screen, conds);
  // With a single curve there is nothing to select, so the hint is left out.
  if (count != 1) show_select_title();
  // Starting forwards makes a ring that begins on slot 4 open with its first function.
  int pending = kValueNext;
  for (;;) {
    if (slot != kFunctionsSlot) {
      pending = sgraph_value_curve_screen(conds, screen, extended, slot, count);
      if (pending != kValueNext && pending != kValuePrevious) return pending;
      slot = sgraph_next_regression_slot(conds, slot, pending == kValueNext ? 1 : 0);
      if (slot < 0) return kValueLeft;
      continue;
    }
    // Each visit to the functions starts again at the middle column, whatever X the last visit
    // left.
    sgraph_svc_col_to_x(screen, kMiddleColumn, &x);
    const int r = sgraph_value_functions(screen, &x, pending, count);
    if (r != 0 && r != kValueNext && r != kValuePrevious) return r;
    // A 0 means no function could be shown; the old direction is kept so that the ring passes over
    // slot 4.
    if (r != 0) pending = r;
    // Forwards the ring goes on before slot 0, backwards from slot 4.
    slot = sgraph_next_regression_slot(conds, kFunctionsSlot, pending == kValueNext ? 1 : 0);
    // Coming back to slot 4 after a 0 would repeat the same empty visit forever, so the
    // calculation ends here.
    if (slot < 0 || (r == 0 && slot == kFunctionsSlot)) return kValueLeft;
  }
}
