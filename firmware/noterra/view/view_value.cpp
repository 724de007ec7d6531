// A value strip: the result of the calculation above it, right-aligned.
// A result with a 2-D form short enough is drawn by the 2-D editor (scrolled
// as its record says); lists and matrices without one show their kind's
// label, "No Solution" its message, other values their formatted text, on
// two lines when it holds a break.
#include <cstring>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr int kRightEdge = 377;
constexpr int kMessageRightEdge = 378;
constexpr uint8_t kNoSolution = 18;

void print_right(const char* text, int right, int y) {
  if (y <= -24 || y >= kNotrViewRows) return;
  const int width = font_string_width(text, FONT_WORD_LARGE);
  disp_print_xy(right - width, y, text, 0, -1, palette_colour(0), kWhite, 1);
}

void print_message(uint32_t number, int right, int y) {
  MsgText text = {};
  if (!msg_get(static_cast<int32_t>(number), &text)) return;
  MsgCodePageFont font(text.code_page);
  print_right(text.text, right, y);
}

// The 2-D text right-aligned, shown from the record's scroll offset.
void draw_2d(const char* text, const AnswerDisplayRecord& record, int top) {
  MathEditBuffer buffer = {};
  str_copy_n(kMathBufferSize - 1, reinterpret_cast<char*>(buffer.text), text);
  MathBufferScope keep(buffer.text);
  const int width = notr_answer_get16(record, ANSWER_WIDTH);
  const int scroll = notr_answer_get16(record, ANSWER_SCROLL);
  uint16_t cursor = static_cast<uint16_t>(scroll ? scroll - 1 : 0);
  MathBox box = {};
  const int x = width < kRightEdge ? kRightEdge - width : 0;
  mathio_insert_token_into(&buffer, x, false, &cursor, top, false, true, false, &box);
  disp_cursor_off();
}
}  // namespace

void notr_draw_value_strip(int32_t n, int top) {
  CalcValue value;
  const uint8_t* data = notr_value_strip_read(n, &value);
  if (!data) return;
  AnswerDisplayRecord record;
  std::memcpy(record.bytes, data + kNotrAnswerRecordAt, sizeof record.bytes);
  if (val_kind(value.b) == ValKind::Error && value.b[1] == kNoSolution) {
    print_message(MSG_NO_SOLUTION_2163, kMessageRightEdge, top);
    return;
  }
  static char text[kNotrAnswerTextSize];
  if (notr_answer_2d_text(&value, record, text)) {
    draw_2d(text, record, top);
    return;
  }
  switch (val_kind(value.b)) {
    case ValKind::List:
      print_message(MSG_LIST_RESULT, kRightEdge, top);
      return;
    case ValKind::Matrix: {
      const uint16_t rows = static_cast<uint16_t>(value.b[2] | value.b[3] << 8);
      const uint16_t columns = static_cast<uint16_t>(value.b[4] | value.b[5] << 8);
      print_message(rows == 1 || columns == 1 ? MSG_VECTOR_RESULT : MSG_MAT_RESULT, kRightEdge, top);
      return;
    }
    default:
      break;
  }
  notr_set_layout_record(&record);
  notr_format_value(&value, text);
  char* brk = const_cast<char*>(str_find_char(text, 0x0D));
  if (brk) *brk = '\0';
  print_right(text, kRightEdge, top);
  if (brk) print_right(brk + 1, kRightEdge, top + 24);
}
