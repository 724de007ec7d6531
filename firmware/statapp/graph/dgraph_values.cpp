// The value line at the bottom of the statistics graph: each value as its
// letter, "=" and the value (13 characters, leading blanks removed, padded
// to 16), "ERROR" for an error value; the P.D and C.D graphs' lines with
// x, P and the bounds. SETUP byte 27 = 1 hides them all.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/axes/graph_axes.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/storage/letters/letters.h"
#include "registry/message_ids.h"

namespace {
constexpr int kMode = 0x8021;  // medium, bold, on white
constexpr int kBlack = 0, kWhite = 7;
constexpr int kLineY = 174, kBoundsY = 150, kSecondX = 192;
constexpr int kPadTo = 16;
constexpr int kScreenRight = 383, kAboveText = 6, kBelowText = 17;
// The origin's name: medium glyphs in a box of 24 rows from 4 below the
// origin's row, ending 4 columns left of it; drawn with the Label setting.
constexpr int kNameDown = 4, kNameRows = 24, kNameGap = 3, kFontMedium = 0x200, kLabelOption = 0x04;
// The bounds' labels of graphs 14-17: lower, upper.
constexpr int32_t kBoundLabels[4][2] = {{1420, 1423}, {1421, 1424}, {1422, 1425}, {1422, 1425}};

bool hidden() { return g_setup_record[SETUP_COORD] == 1; }

// A value line owns its rows across the screen: grid, axis labels and old
// values go before its texts are drawn (the mode draws no background).
void clear_line(int y) { gscr_clear_rect(0, kScreenRight, y - kAboveText, y + kBelowText); }

// Bold: each text twice, the second pass one pixel to the right.
int text_bold(int x, int y, const char* text) {
  font_print_medium_bold(x, y, text, kMode, kBlack, kWhite, nullptr);
  return font_print_medium_bold(x + 1, y, text, kMode, kBlack, kWhite, nullptr);
}
int message_bold(int x, int32_t n, int y) {
  msg_print_medium_mode(x, n, y, kMode, kBlack, kWhite);
  return msg_print_medium_mode(x + 1, n, y, kMode, kBlack, kWhite);
}

CalcValue value_of(const BcdReal& r) {
  CalcValue v = {};
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  return v;
}

// The letter's "=" text: a message, or the letter and "=".
int label(int x, int y, char letter) {
  if (letter == 'X') return message_bold(x, MSG_CLASS_X, y);
  if (letter == 'P') return message_bold(x, MSG_P, y);
  const char text[3] = {letter, '=', 0};
  return text_bold(x, y, text);
}

void value_at(int x, int y, const BcdReal& value, bool narrow) {
  char text[kFmtTextSize + kPadTo];
  if (narrow) {
    CalcValue v = value_of(value);
    fmt_value_6(&v, text);
    gscr_strip_leading_blanks(text);
  } else {
    stat_dgraph_value_text(value, text, sizeof text);
  }
  if (num_is_error_value(&value)) {
    message_bold(x, MSG_ERROR, y);
    return;
  }
  text_bold(x, y, text);
}
}  // namespace

void stat_dgraph_store_letter(char letter, const BcdReal& value) {
  if (num_is_error_value(&value)) return;
  const CalcValue v = value_of(value);  // a whole value: real part, empty imaginary part
  var_set_letter(static_cast<uint8_t>(letter), v.b);
}

void stat_dgraph_value_text(const BcdReal& value, char* out, int size) {
  if (size <= 0) return;
  CalcValue v = value_of(value);
  char text[kFmtTextSize];
  fmt_value_13(&v, text);
  gscr_strip_leading_blanks(text);
  int n = str_copy_text(out, size, text);
  while (n < kPadTo && n < size - 1) out[n++] = ' ';
  out[n] = 0;
}

void stat_dgraph_show_values(const BcdReal* value2, const BcdReal* value1, char letter1, char letter2, bool one_value) {
  if (hidden()) return;
  clear_line(kLineY);
  value_at(label(0, kLineY, letter1), kLineY, *value1, false);
  if (!one_value) value_at(label(kSecondX, kLineY, letter2), kLineY, *value2, false);
}

void stat_dgraph_dist_lines(const StatDgraph* g) {
  if (hidden() || g->number < SGN_NORMAL_PD || g->number > SGN_F_CD) return;
  const BcdReal* bounds = g->curve->bounds;
  clear_line(kLineY);
  if (g->number <= SGN_F_PD) {
    value_at(message_bold(0, MSG_CLASS_X, kLineY), kLineY, bounds[0], true);
    value_at(message_bold(kSecondX, MSG_P, kLineY), kLineY, g->value, false);
    return;
  }
  const int32_t* labels = kBoundLabels[g->number - SGN_NORMAL_CD];
  clear_line(kBoundsY);
  value_at(message_bold(0, MSG_P, kLineY), kLineY, g->value, false);
  value_at(message_bold(0, labels[0], kBoundsY), kBoundsY, bounds[0], true);
  value_at(message_bold(kSecondX, labels[1], kBoundsY), kBoundsY, bounds[1], true);
}

void stat_dgraph_fit_origin_name(const StatDgraph* g) {
  if (hidden() || !(g->screen.readout & kLabelOption)) return;
  const PlotWindow& w = g->screen.plot_window;
  const BcdReal zero{};
  int32_t row = 0, column = 0;
  if (graph_y_to_row(&zero, &w, &row) || graph_x_to_col(&zero, &w, &column, g->screen.flags)) return;
  // The C.D graphs show the bounds' line above the value line.
  const bool cd = g->number >= SGN_NORMAL_CD && g->number <= SGN_F_CD;
  const int band_top = (cd ? kBoundsY : kLineY) - kAboveText;
  const int top = row + kNameDown, bottom = top + kNameRows - 1;
  if (bottom < band_top) return;
  uint8_t* layer = graph_axes_layer(&g->screen);
  if (!layer) return;
  const int right = static_cast<int>(column) - kNameGap - 1;
  for (int r = top; r <= bottom; ++r)
    for (int c = right - font_string_width("O", kFontMedium) + 1; c <= right; ++c)
      graph_layer_set(layer, c, r, kLayerEmpty);
}
