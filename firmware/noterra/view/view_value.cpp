// A value strip: the result of the calculation above it, right-aligned.
// Lists and matrices show their kind's label, "No Solution" its message;
// other values their formatted text, on two lines when it holds a break.
#include <cstring>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/noterra/view/standin_value_text.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kRightEdge = 377;
constexpr int kMessageRightEdge = 378;
constexpr uint32_t kMsgListResult = 1285;
constexpr uint32_t kMsgMatResult = 1286;
constexpr uint32_t kMsgNoSolution = 2163;
constexpr uint32_t kMsgVectorResult = 2250;
constexpr uint8_t kNoSolution = 18;

void print_right(const char* text, int right, int y) {
  if (y <= -24 || y >= kNotrViewRows) return;
  const int width = font_string_width(text, FONT_WORD_LARGE);
  disp_print_xy(right - width, y, text, 0, -1, palette_colour(0), kWhite, 1);
}

void print_message(uint32_t number, int right, int y) {
  MsgText text = {};
  if (msg_get(static_cast<int32_t>(number), &text)) print_right(text.text, right, y);
}
}  // namespace

void notr_draw_value_strip(int32_t n, int top) {
  const uint8_t* data = notr_strip_address(n);
  if (!data || notr_strip_size(n) < static_cast<int32_t>(kNotrValueHeaderSize)) return;
  switch (val_kind(data)) {
    case ValKind::List:
      print_message(kMsgListResult, kRightEdge, top);
      return;
    case ValKind::Matrix: {
      const uint16_t rows = static_cast<uint16_t>(data[2] | data[3] << 8);
      const uint16_t columns = static_cast<uint16_t>(data[4] | data[5] << 8);
      print_message(rows == 1 || columns == 1 ? kMsgVectorResult : kMsgMatResult, kRightEdge, top);
      return;
    }
    case ValKind::Error:
      if (data[1] == kNoSolution) {
        print_message(kMsgNoSolution, kMessageRightEdge, top);
        return;
      }
      break;
    default:
      break;
  }
  char text[kNotrValueTextSize] = {};
  notr_value_text(data, text);
  char* brk = std::strchr(text, '\n');
  if (brk) *brk = '\0';
  print_right(text, kRightEdge, top);
  if (brk) print_right(brk + 1, kRightEdge, top + 24);
}
