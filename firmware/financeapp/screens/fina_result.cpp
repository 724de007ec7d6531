// The result line of two values and the depreciation table's heading, both
// in the medium font.
#include <algorithm>
#include <cstring>

#include "firmware/financeapp/screens/fina_screen_draw.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kPrintValue1 = 1, kPrintValue2 = 2, kKeepScreen = 8;
constexpr uint32_t kLowLine = 8;  // the line number that means y 174
constexpr int kLowLineY = 174, kHighLineY = 153;
constexpr int kLabelEnd1 = 60, kLabelEnd2 = 252;

constexpr int kMethodFirst = 81, kMethodLast = 84;
constexpr int kHeaderY = 24, kUnderlineY = 42;

// Copies the saved rows back over the rectangle. A rectangle outside the
// work area or larger than the saved bytes restores only what lies inside
// both.
void restore_rect(const FinaResultPair& p) {
  if (!g_video_memory || p.x0 > p.x1 || p.y0 > p.y1 || p.x0 >= kScreenWidth || p.y0 >= kWorkHeight) return;
  const uint32_t row_bytes = (p.x1 - p.x0 + 1) * 2;
  const uint32_t copy_bytes = (std::min<uint32_t>(p.x1, kScreenWidth - 1) - p.x0 + 1) * 2;
  const uint32_t last_row = std::min<uint32_t>(p.y1, kWorkHeight - 1);
  uint32_t offset = 0;
  for (uint32_t y = p.y0; y <= last_row && row_bytes <= kFinaSavedBytes - offset; ++y, offset += row_bytes)
    std::memcpy(g_video_memory + ((y + kWorkTop) * kScreenWidth + p.x0) * 2, p.saved + offset, copy_bytes);
}

void print_value(const BcdReal& real, uint32_t label, int label_end, int y) {
  const BcdReal zero{};
  CalcValue value{};
  cplx_make(&real, &zero, &value);
  char text[kFmtTextSize] = {};
  fmt_value_6(&value, text);  // "ERROR" for an error value
  const char* shown = text;
  while (*shown == ' ') ++shown;
  const int x = msg_print_medium(label_end - msg_text_width(static_cast<int32_t>(label), FONT_WORD_MEDIUM),
                                 static_cast<int32_t>(label), y, kFinaBlack, kFinaWhite);
  font_print_medium_at(0, x, y, shown, kFinaBlack, kFinaWhite, 0, 0, 0, nullptr);
}

void underline(int column) {
  disp_draw_line(48 + 84 * column, kUnderlineY, 117 + 84 * column, kUnderlineY, kFinaBlack);
}

// A heading centred on its column (x 84, 168, 252), underlined.
void heading(int column, int32_t message, int colour) {
  const int centre = 84 * (column + 1);
  msg_print_medium(centre - msg_text_width(message, FONT_WORD_MEDIUM) / 2, message, kHeaderY, colour, kFinaWhite);
  underline(column);
}
}  // namespace

void fina_draw_result_pair(const FinaResultPair* pair, uint32_t code) {
  if (!pair) return;
  if (!(code & kKeepScreen)) restore_rect(*pair);
  const int y = (code >> 4) == kLowLine ? kLowLineY : kHighLineY;
  if (code & kPrintValue1) print_value(pair->value1, pair->label1, kLabelEnd1, y);
  if (code & kPrintValue2) print_value(pair->value2, pair->label2, kLabelEnd2, y);
}

void fina_draw_depr_header(int method) {
  heading(0, MSG_COLUMN_J, kFinaBlack);
  if (method >= kMethodFirst && method <= kMethodLast)
    heading(1, MSG_METHOD_FIRST + (method - kMethodFirst), kFinaRed);
  else
    underline(1);  // no such method: an empty column
  heading(2, MSG_COLUMN_RDV, g_setup_record[SETUP_GRAPH_COLOUR]);
}
