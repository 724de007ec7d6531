// The value line at the bottom of the statistics graph: each value as its
// letter, "=" and the value (13 characters, leading blanks removed, padded
// to 16), "ERROR" for an error value; the P.D and C.D graphs' lines with
// x, P and the bounds. SETUP byte 27 = 1 hides them all.
#include <cstdio>
#include <cstring>

#include "firmware/expr/format/fields/fmt_fields.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/storage/letters/letters.h"

namespace {
constexpr int kMode = 0x8021;  // medium, bold, on white
constexpr int kBlack = 0, kWhite = 7;
constexpr int kLineY = 174, kBoundsY = 150, kSecondX = 192;
constexpr int kPadTo = 16, kBoundWidth = 6;
constexpr int32_t kMsgX = 1418, kMsgP = 1419, kMsgError = 1426;
// The bounds' labels of graphs 14-17: lower, upper.
constexpr int32_t kBoundLabels[4][2] = {{1420, 1423}, {1421, 1424}, {1422, 1425}, {1422, 1425}};

bool hidden() { return g_setup_record[kSetupCoord] == 1; }

CalcValue value_of(const BcdReal& r) {
  CalcValue v = {};
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  return v;
}

// The letter's "=" text: a message, or the letter and "=".
int label(int x, int y, char letter) {
  if (letter == 'X') return msg_print_medium_mode(x, kMsgX, y, kMode, kBlack, kWhite);
  if (letter == 'P') return msg_print_medium_mode(x, kMsgP, y, kMode, kBlack, kWhite);
  const char text[3] = {letter, '=', 0};
  return font_print_medium_bold(x, y, text, kMode, kBlack, kWhite, nullptr);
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
    msg_print_medium_mode(x, kMsgError, y, kMode, kBlack, kWhite);
    return;
  }
  font_print_medium_bold(x, y, text, kMode, kBlack, kWhite, nullptr);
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
  std::snprintf(out, static_cast<size_t>(size), "%-*s", kPadTo, text);
}

void stat_dgraph_show_values(const BcdReal* value2, const BcdReal* value1, char letter1, char letter2, bool one_value) {
  if (hidden()) return;
  value_at(label(0, kLineY, letter1), kLineY, *value1, false);
  if (!one_value) value_at(label(kSecondX, kLineY, letter2), kLineY, *value2, false);
}

void stat_dgraph_dist_lines(const StatDgraph* g) {
  if (hidden() || g->number < SGN_NORMAL_PD || g->number > SGN_F_CD) return;
  const BcdReal* bounds = g->curve->bounds;
  if (g->number <= SGN_F_PD) {
    value_at(msg_print_medium_mode(0, kMsgX, kLineY, kMode, kBlack, kWhite), kLineY, bounds[0], true);
    value_at(msg_print_medium_mode(kSecondX, kMsgP, kLineY, kMode, kBlack, kWhite), kLineY, g->value, false);
    return;
  }
  const int32_t* labels = kBoundLabels[g->number - SGN_NORMAL_CD];
  value_at(msg_print_medium_mode(0, kMsgP, kLineY, kMode, kBlack, kWhite), kLineY, g->value, false);
  value_at(msg_print_medium_mode(0, labels[0], kBoundsY, kMode, kBlack, kWhite), kBoundsY, bounds[0], true);
  value_at(msg_print_medium_mode(kSecondX, labels[1], kBoundsY, kMode, kBlack, kWhite), kBoundsY, bounds[1], true);
}
