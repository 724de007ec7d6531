// The line style and colour of one graph function, chosen in the style
// settings popup.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/state/gscr_state.h"
#include "registry/error_codes.h"

namespace {
constexpr int16_t kItemLineStyle = 13, kItemLineColour = 4;
constexpr uint8_t kMainKind = 2;
}  // namespace

void gscr_function_format(int n, int* changed) {
  StyleSettingItem items[2] = {{kItemLineStyle, graph_func_read_style(n)},
                               {kItemLineColour, graph_color_item_default(n, "GCOLOR", kMainKind)}};
  if (!popup_style_settings(items, 2)) return;
  gscr_clear_state_items();
  if (graph_func_set_style(n, static_cast<uint8_t>(items[0].value), 0) != 0 ||
      graph_color_write(n, kMainKind, "GCOLOR", static_cast<uint8_t>(items[1].value)) != 0) {
    err_report(ERR_MEMORY);
    return;
  }
  // The caller reads 0 as a change.
  if (changed) *changed = 0;
}
