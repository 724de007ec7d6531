// The time rows of Picture Plot's setup: Start and Step of the time axis,
// shown with their values and edited as expressions.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "firmware/screen/keys/key_starts.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/statgraph/pictplot/items/pplot_items.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// Start and Step live in g_pplot_state, and `which` picks between them throughout.
// pplot_time_row_apply filters the starting key, draws the row and loops over
// pplot_edit_time_value until in_range accepts the number or the edit is left. Only an accepted
// value reaches the state, is saved and is drawn again.
constexpr uint32_t kTokenX = 0x90;
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr int32_t kBlankMenu = FKEY_APP_LAST;
constexpr int kRowHeight = 24;
constexpr uint16_t kTidy = 44, kExactToDecimal = 51;
constexpr uint32_t kInvalidSetting = 69;

BcdReal& time_value(int which) { return which ? g_pplot_state->step : g_pplot_state->start; }

// lower < value < 1E+10.
bool in_range(const BcdReal& value, int which) {
  // Both bounds are excluded, so 0 is refused for Step but accepted for Start.
  const BcdReal lower = num_real_from_text(which ? "0" : "-1E+10"), upper = num_real_from_text("1E+10");
  return num_compare3(&value, &lower) == kNum3FirstGreater && num_compare3(&value, &upper) == kNum3FirstSmaller;
}

void draw_row(int row, int which) {
  PictSetupItem label{}, value{};
  pplot_time_row_describe(which, &label, &value);
  // The label goes first because it restarts the shared text cursor at the row's beginning; the
  // colon and the value then each follow the item before.
  pplot_draw_setup_item(row, label);
  PictSetupItem colon{};
  colon.kind = PSI_TEXT;
  std::memcpy(colon.text, ":", 2);
  pplot_draw_setup_item(row, colon);
  pplot_draw_setup_item(row, value);
}
}  // namespace

void pplot_time_row_describe(int which, PictSetupItem* label, PictSetupItem* value) {
  *label = PictSetupItem{};
  label->kind = PSI_MESSAGE;
  label->message = which ? MSG_TABLE_RANGE_LABELS_LAST : MSG_TABLE_RANGE_LABELS;
  *value = PictSetupItem{};
  value->kind = PSI_TEXT;
  // With no running state the text stays empty.
  if (g_pplot_state) sgraph_format_value(time_value(which), value->text, sizeof value->text);
}

int pplot_edit_time_value(int first_key, uint32_t key, int row, BcdReal* value) {
  // No F-key menu while the value is typed: the families off and an empty
  // menu on a level of its own.
  const uint16_t families = g_fkey_family_disable;
  // Bar, menu record and family mask are saved before anything changes and put back before r is
  // tested, so a cancelled edit restores them too.
  FkeyBarRecord bar{};
  fkey_bar_save(&bar);
  const FkeyMenu* saved = fkey_menu_record(kBlankMenu);
  fkey_set_menu(kBlankMenu, nullptr);  // the empty menu
  g_fkey_family_disable = kFamiliesOff;
  fkey_open_level(kBlankMenu);
  const bool right = key == KEY_RIGHT;
  // The editor gets a copy, so *value is untouched when the edit is left.
  BcdReal entered = *value;
  const int r = sgraph_edit_value(right ? 0 : first_key, key, row * kRowHeight, right ? 1 : 0, &entered);
  fkey_bar_restore(&bar);
  fkey_set_menu(kBlankMenu, saved);
  g_fkey_family_disable = families;
  if (r != 0) return r;
  num_func_exact(kExactToDecimal, &entered, value);
  return 0;
}

int pplot_time_row_apply(uint32_t key, int row, int which) {
  if (!g_pplot_state) return 0;
  // The swap comes before the test below, so the token is what gets tested and passed on.
  if (key == KEY_XTHETAT) key = kTokenX;
  if (key != KEY_RIGHT && !key_starts_expression(key)) return 0;
  draw_row(row, which);
  BcdReal value = time_value(which);
  // The typed key starts the first pass only. A Step of -5 is refused, stays in the local value
  // and is offered again through RIGHT, while the state still holds the old Step.
  for (int first_key = 1;; first_key = 0) {
    if (pplot_edit_time_value(first_key, key, row, &value) != 0) return 0;  // the old value stays
    if (in_range(value, which)) break;
    kglue_error_box(kInvalidSetting);
    key = KEY_RIGHT;  // edited again on the entered text
  }
  num_func_exact(kTidy, &value, &time_value(which));
  pplot_write_setup();
  draw_row(row, which);
  return 1;
}
