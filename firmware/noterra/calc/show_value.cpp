// A value strip's result as Ans and in the answer viewers, and the label
// extent of a small list or matrix whose text is too long to show.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/mathio/result/mathio_result.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/noterra/calc/answer_viewers.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kUnchanged = 0xFFFFFFFF;  // no viewer answered
constexpr int kListMax = 20, kMatrixMax = 6, kLineHeight = 24;
constexpr int kWhiteIndex = 7;

bool is_vector(const CalcValue& v) { return (v.b[2] | v.b[3] << 8) == 1 || (v.b[4] | v.b[5] << 8) == 1; }
}  // namespace

uint32_t notr_show_value() {
  CalcValue value;
  if (!notr_value_strip_read(g_notr_state.cur_strip, &value)) return 0;
  // Storing Ans makes room in main memory, which moves the document: the
  // elements go through a work block of their own.
  const bool aggregate = val_is_list_or_matrix(value.b) && !val_is_error(value.b);
  if (aggregate && !expr_copy_to_work_block(&value)) {
    err_report(ERR_MEMORY);
    return 0;
  }
  CalcValue block = value;
  const int stored = cmd_store_ans(&value);
  if (aggregate) val_release(&block);
  if (!stored) {
    err_report(ERR_MEMORY);
    return 0;
  }
  uint32_t key = kUnchanged;
  switch (val_kind(value.b)) {
    case ValKind::List:
      disp_clear_work_area(kWhiteIndex);
      if (g_notr_answer_viewers.list) g_notr_answer_viewers.list(&key);
      break;
    case ValKind::Matrix:
      if (g_notr_answer_viewers.matrix) g_notr_answer_viewers.matrix(is_vector(value) ? 2 : 1, &key);
      break;
    default:
      return 0;
  }
  if (key == kUnchanged) {
    err_report(ERR_MEMORY);
    return 0;
  }
  return key == KEY_EXIT ? 0 : key;
}

int notr_fit_value_strip(int32_t n) {
  CalcValue value;
  if (notr_strip_kind(n) != kNotrKindValue || !notr_value_strip_read(n, &value)) return 0;
  const ValKind kind = val_kind(value.b);
  if (kind == ValKind::List && val_count(&value) > kListMax) return 0;
  if (kind == ValKind::Matrix &&
      ((value.b[2] | value.b[3] << 8) > kMatrixMax || (value.b[4] | value.b[5] << 8) > kMatrixMax))
    return 0;
  if (kind != ValKind::List && kind != ValKind::Matrix) return 0;
  static MathResultText drawn;
  mathio_show_result(&value, &drawn, 0, nullptr);
  // An empty text is one past the drawer's own limit.
  const int length = str_length_n(reinterpret_cast<const char*>(drawn.text), static_cast<int>(sizeof drawn.text));
  if (length != 0 && length < kNotrAnswerTextLimit) return 0;
  int32_t number = MSG_LIST_RESULT;
  if (kind == ValKind::Matrix) number = is_vector(value) ? MSG_VECTOR_RESULT : MSG_MAT_RESULT;
  const int width = msg_text_width(number, FONT_WORD_LARGE);
  notr_set_strip_extent(n, notr_desc(kNotrKindValue, static_cast<uint16_t>(width), kLineHeight));
  return 1;
}
