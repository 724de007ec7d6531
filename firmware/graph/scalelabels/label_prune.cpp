// Thinning label lists: the labels that clash near the origin, and the two
// end labels of a crowded list.
#include "firmware/graph/scalelabels/label_rules.h"
#include "firmware/graph/scalelabels/scale_labels.h"

using namespace graph_labels;

namespace {
constexpr int kScanLimit = 384;

// Keeps the entries whose keep flag is set, in order, at most `limit`.
void compact(AxisLabel* list, const bool* keep, int n, int limit) {
  int out = 0;
  for (int k = 0; k < n; ++k)
    if (keep[k] && out < limit) list[out++] = list[k];
  if (out < n) list[out].position = 0;
}

// The list as at most two of its labels, first then last.
void keep_two(AxisLabel* list, int first, int last) {
  AxisLabel a{}, b{};
  if (first >= 0) a = list[first];
  if (last >= 0) b = list[last];
  int out = 0;
  if (first >= 0) list[out++] = a;
  if (last >= 0 && last != first) list[out++] = b;
  list[out].position = 0;
}
}  // namespace

void graph_resolve_label_clash(AxisLabel* y_list, AxisLabel* x_list, int32_t axis_x, int32_t axis_row, int count) {
  if (!y_list || !x_list) return;
  const int ny = graph_labels_count(y_list, kAxisLabelsY), nx = graph_labels_count(x_list, kAxisLabelsX);
  static bool keep_y[kAxisLabelsY], keep_x[kAxisLabelsX];
  for (int k = 0; k < ny; ++k) keep_y[k] = true;
  for (int k = 0; k < nx; ++k) keep_x[k] = true;
  bool clashed = false;
  for (int j = 0; j < ny; ++j) {
    const int32_t row = y_list[j].position;
    if (!(axis_row < row && row < axis_row + 15 && count > 3)) continue;
    if (clashed) {
      keep_y[j] = false;
      continue;
    }
    const int32_t wy = graph_label_width(y_list[j].text);
    for (int k = 0; k < nx; ++k) {
      const int32_t p = x_list[k].position, h = graph_label_width(x_list[k].text) / 2;
      // The X label reaches into the Y label's extent left of the axis.
      if (p < axis_x && p - h < axis_x && axis_x - wy < p + h) {
        keep_x[k] = false;
        clashed = true;
      }
    }
    if (clashed) keep_y[j] = false;
  }
  compact(x_list, keep_x, nx, kAxisLabelsKeptX);
  compact(y_list, keep_y, ny, kAxisLabelsKeptY);
}

void graph_x_labels_ends(AxisLabel* list, uint32_t flags, int32_t axis_x, int mode) {
  if (!list) return;
  const int n = graph_labels_count(list, kScanLimit);
  int first = -1, last = -1;
  for (int k = 0; k < n; ++k) {
    const int32_t p = list[k].position, h = graph_label_width(list[k].text) / 2;
    if (mode == 0 && p > axis_x) break;
    if (x_in_bounds(p, h, flags) && (mode == kLabelModeKeepRight || p + h < axis_x)) {
      first = k;
      break;
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    const int32_t p = list[k].position, h = graph_label_width(list[k].text) / 2;
    if (mode == 0 && p < axis_x) break;
    if (x_in_bounds(p, h, flags) && (mode == kLabelModeKeepLeft || p - h > axis_x)) {
      last = k;
      break;
    }
  }
  keep_two(list, first, last);
}

void graph_y_labels_ends(AxisLabel* list, int32_t axis_x, int32_t axis_row, uint32_t flags, int mode) {
  if (!list) return;
  const int32_t margin = y_left_margin(flags);
  if (axis_x - graph_labels_max_width(list) <= margin) return;
  const int n = graph_labels_count(list, kAxisLabelsY);
  auto qualifies = [&](int k) {
    const int32_t y = list[k].position, w = graph_label_width(list[k].text);
    return axis_x - w > margin && y - 5 > 2 && y + 5 < 190 && !band_holds_axis(y, axis_row) &&
           (axis_x - w < 381 || y + 5 < axis_row - 16);
  };
  // The list runs from Ymin up: its first labels lie below the X axis.
  int first = -1, last = -1;
  for (int k = 0; k < n; ++k) {
    const int32_t y = list[k].position;
    if (mode == 0 && y < axis_row) break;
    if (qualifies(k) && (mode == kLabelModeKeepRight || y > axis_row)) {
      first = k;
      break;
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    const int32_t y = list[k].position;
    if (mode == 0 && y > axis_row) break;
    if (qualifies(k) && (mode == kLabelModeKeepLeft || y < axis_row)) {
      last = k;
      break;
    }
  }
  keep_two(list, first, last);
}
