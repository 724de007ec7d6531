// Drawing the X and Y scale numbers with their bounds and collision rules.
#include <cstring>

#include "firmware/graph/scalelabels/label_rules.h"
#include "firmware/graph/scalelabels/scale_labels.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/print/text_width.h"

namespace {
constexpr int kFontMedium = 0x200;
constexpr int32_t kXLabelLowestRow = 178;
constexpr int32_t kYLabelTop = 8, kYLabelBottom = 184;
}  // namespace

namespace graph_labels {
bool collision_test() {
  // The Recursion screens draw their labels next to the axis.
  return g_setup_record[SETUP_LABEL] == 0 && std::strcmp(g_kern_app_folder, "@RECUR") != 0;  // ascii
}

bool x_in_bounds(int32_t p, int32_t h, uint32_t flags) {
  if ((flags & kLabelRightGraph) == kLabelRightGraph) return p - h >= 195 && p + h <= 381;
  if (flags & kLabelSplit) return p - h >= 3 && p + h <= 189;
  return p - h >= 3 && p + h <= 381;
}

int32_t y_left_margin(uint32_t flags) { return (flags & kLabelRightGraph) == kLabelRightGraph ? 195 : 3; }

bool band_holds_axis(int32_t y, int32_t axis_row) { return y - 5 < axis_row && axis_row < y + 5; }
}  // namespace graph_labels

using namespace graph_labels;

void graph_draw_x_labels(uint8_t* layer, const AxisLabel* list, int32_t y, int colour, uint32_t flags, int32_t axis_x,
                         int mode) {
  if (!list || y > kXLabelLowestRow) return;
  const int w0 = font_string_width("O", kFontMedium);
  const bool test = collision_test() && mode != kLabelModeKeepLeft && mode != kLabelModeKeepRight;
  for (int k = 0; list[k].position != 0; ++k) {
    const int32_t p = list[k].position, h = graph_label_width(list[k].text) / 2;
    // Labels touching the origin area left of the Y axis are left out.
    if (test && p + h >= axis_x - w0 - 2 && p - h <= axis_x) continue;
    if (!x_in_bounds(p, h, flags)) continue;
    graph_layer_print_outlined(layer, p - h, y, list[k].text, colour);
  }
}

void graph_draw_y_labels(uint8_t* layer, const AxisLabel* list, int32_t axis_x, int colour, int32_t axis_row,
                         uint32_t flags, int mode_a, int mode_b) {
  if (!list) return;
  const int32_t margin = y_left_margin(flags);
  if (axis_x - graph_labels_max_width(list) <= margin) return;
  const bool test = collision_test() && mode_a == 0 && mode_b == 0;
  const bool right_graph = (flags & kLabelRightGraph) == kLabelRightGraph;
  for (int k = 0; list[k].position != 0; ++k) {
    const int32_t y = list[k].position, w = graph_label_width(list[k].text);
    if (y < kYLabelTop || y > kYLabelBottom || band_holds_axis(y, axis_row)) continue;
    if (test) {
      // Clear of the X labels under the axis, and of the X name when the
      // Y axis stands at the right edge.
      if (y + 5 >= axis_row + 4 && axis_row + 22 >= y - 5) continue;
      if (axis_x >= 381 && y + 5 >= axis_row - 16) continue;
    }
    if (right_graph && axis_x - w < 195) continue;
    graph_layer_print_outlined(layer, axis_x - w, y - 4, list[k].text, colour);
  }
}
