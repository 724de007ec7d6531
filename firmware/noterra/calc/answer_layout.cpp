// A result laid out for its value strip: drawn as 2-D text where it has a
// 2-D form short enough, shown by its label when it is a list or matrix too
// long for that, else formatted as one or two lines. The width, height,
// scroll flag and exact-form kind go into the answer display record, the
// text to the evaluation link.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/expr/mathio/result/mathio_result.h"
#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/answer_settings.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/testmode/evalstatus.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Turns a value and its display record into strip text and a size. notr_layout_answer tries the
// 2-D drawer first, then falls back to a label or to notr_format_value. The formatters take their
// settings from SETUP, so the scope objects lend them the record's values and put the old ones
// back. notr_format_value takes no record: it reads g_layout_record, which must be set through
// notr_set_layout_record beforehand and again after the record changes.
constexpr uint8_t kFormatDms = 5, kFormatFraction = 8, kFormatPlainLow = 9, kFormatPlainHigh = 10, kFormatDecimal = 11;
constexpr uint16_t kAngleChar = 0x7F54;
constexpr char kLineBreak = 0x0D;
constexpr int kCharWidth = 18, kLineHeight = 24;

// The record notr_format_value formats with (the layout's copy).
AnswerDisplayRecord g_layout_record;

// Walks whole characters, so the second byte of one character is not mistaken for the first byte
// of the next. A lead byte right before the terminator ends the search.
bool has_angle(const char* text) {
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
    if (str_is_lead_byte(*p)) {
      if (!p[1]) break;
      if ((p[0] << 8 | p[1]) == kAngleChar) return true;
      ++p;
    }
  }
  return false;
}

// The result drawer's text and the exact form of what it shows (0 none).
bool draw_result(const CalcValue* value, uint8_t format, char* text, uint8_t* form) {
  static MathResultText drawn;
  int linear = 0;
  mathio_show_result(value, &drawn, format, &linear);
  // Copies the full array whatever the text's length, so the caller's buffer must be at least that
  // large.
  std::memcpy(text, drawn.text, sizeof drawn.text);
  *form = 0;
  // The form comes from a second formatting of the same converted value, whose text is thrown
  // away. Lists and matrices keep form 0.
  if (val_kind(value->b) == ValKind::Scalar) {
    CalcValue shown = *value;
    if (format == kFormatFraction) val_to_fraction(value, &shown);
    if (format == kFormatDecimal) val_to_plain(value, &shown);
    const int kind = 0;
    char scratch[kFmtTextSize];
    fmt_value_result_2d(&shown, &kind, scratch, form);
  }
  // False for empty text or when the drawer reported a linear result; the text has been
  // overwritten even then.
  return text[0] != 0 && !linear;
}

void publish(const char* text) { test_record_answer_text(text); }

// The label of a list or matrix result, or null when its message is missing.
const char* label_of(const CalcValue* value, char* buffer) {
  int32_t number = MSG_LIST_LABEL;
  if (val_kind(value->b) == ValKind::Matrix) {
    const int rows = value->b[2] | value->b[3] << 8, columns = value->b[4] | value->b[5] << 8;
    // A 1 by 3 or 3 by 1 matrix gets the vector label, a 2 by 3 one the matrix label.
    number = rows == 1 || columns == 1 ? MSG_VECTOR_LABEL : MSG_MATRIX_LABEL;
  }
  MsgText text = {};
  if (!msg_get(number, &text)) return nullptr;
  std::memcpy(buffer, text.text, sizeof text.text);
  return buffer;
}

void set_extent(AnswerDisplayRecord* record, int width, int height) {
  notr_answer_put16(record, ANSWER_WIDTH, static_cast<uint32_t>(width));
  notr_answer_put16(record, ANSWER_HEIGHT, static_cast<uint32_t>(height));
}

// Step 2's registers: the Simp factor kept with the record.
void registers_from_record(const AnswerDisplayRecord& record) {
  // State 1 also makes notr_layout_answer store the factor back after drawing. The ExactModeScope
  // of the caller restores the byte.
  g_setup_record[SETUP_SIMP_STATE] = 1;
  num_from_int16(&simp_factor, static_cast<int16_t>(notr_answer_get16(record, ANSWER_STEP_B)));
  simp_fully_simplified = notr_answer_get16(record, ANSWER_SHOWN_STEP_B);
}

void registers_to_record(const CalcValue* value, AnswerDisplayRecord* record) {
  // A stored factor sets the factor bit, which tells notr_change_answer_format that the B step
  // fields are in use and must survive its clearing.
  const int one = num_compare_with_one(&simp_factor);
  if (one == 4 || (one == 1 && simp_fully_simplified == 0)) {
    notr_set_setup_bits(record->bytes, ANSWER_BITS_FACTOR, 1);
    notr_answer_put16(record, ANSWER_STEP_B, static_cast<uint16_t>(num_to_int16(&simp_factor)));
    notr_answer_put16(record, ANSWER_SHOWN_STEP_B, simp_fully_simplified);
  } else if (!val_is_complex(value->b) && val_has_exact_part(value) == 1) {
    notr_set_setup_bits(record->bytes, ANSWER_BITS_FRACTION, 0);
  }
}

// The one-line form (step 6): the extent of one line, or two at a break.
void line_extent(char* text, AnswerDisplayRecord* record) {
  // The break is replaced by a zero for a moment so that each half can be counted, then put back;
  // text must be writable. Lines of 5 and 8 characters give 18 * 8 = 144 wide and 48 high.
  char* brk = const_cast<char*>(str_find_char(text, kLineBreak));
  if (!brk) {
    set_extent(record, kCharWidth * str_char_count(text), kLineHeight);
    return;
  }
  *brk = 0;
  const int first = str_char_count(text), second = str_char_count(brk + 1);
  *brk = kLineBreak;
  set_extent(record, kCharWidth * (first > second ? first : second), 2 * kLineHeight);
}
}  // namespace

void notr_set_layout_record(const AnswerDisplayRecord* record) { g_layout_record = *record; }

bool notr_answer_2d_text(const CalcValue* value, const AnswerDisplayRecord& record, char* text) {
  const ExactModeScope exact_mode;
  // Exact results are on only in input mode 0. The write must follow the ExactModeScope, which has
  // saved the old byte by then.
  g_setup_record[SETUP_EXACT_RESULTS] = g_setup_record[SETUP_INPUT_MODE] == 0 ? 1 : 0;
  const AnswerSettingsScope settings(record);
  uint8_t form = 0;
  return draw_result(value, record.bytes[ANSWER_FORMAT], text, &form) &&
         str_length_n(text, kNotrAnswerTextSize) < kNotrAnswerTextLimit;
}

void notr_format_value(const CalcValue* value, char* text) {
  const AnswerDisplayRecord& record = g_layout_record;
  AnswerSettingsScope settings(record);
  // Neither scope covers the step bytes, so SETUP keeps these values after the return.
  notr_answer_steps_to_setup(record);
  const uint8_t format = record.bytes[ANSWER_FORMAT];
  char out[kFmtTextSize] = {};
  uint8_t form = 0;
  if (format == kFormatPlainLow || format == kFormatPlainHigh) {
    fmt_value_plain(value, out, format == kFormatPlainHigh ? 1 : 0);
  } else if (format == kFormatDms) {
    const int kind = kFormatDms;
    fmt_value_result_2d(value, &kind, out, &form);
  } else {
    CalcValue shown = *value;
    if (format == kFormatFraction) val_to_fraction(value, &shown);
    if (format == kFormatDecimal) val_to_plain(value, &shown);
    // The format code reaches the formatter only in complex mode 2; otherwise the conversion above
    // has already done its work and 0 is passed.
    const int kind = g_setup_record[SETUP_COMPLEX] == 2 ? format : 0;
    fmt_value_result_2d(&shown, &kind, out, &form);
  }
  fmt_trim_blanks(out);
  // Copies all kFmtTextSize bytes, even for a short text, so the destination must have that room.
  std::memcpy(text, out, sizeof out);
}

int notr_layout_answer(CalcValue* value, AnswerDisplayRecord* record, char* text) {
  const ExactModeScope exact_mode;
  g_setup_record[SETUP_EXACT_RESULTS] = g_setup_record[SETUP_INPUT_MODE] == 0 ? 1 : 0;
  notr_set_layout_record(record);
  // Kind 0 means the exact kind is still to be found. A nonzero kind is kept as it is, so later
  // layouts in another format do not lose what the first one learned.
  const uint8_t kind_before = record->bytes[ANSWER_EXACT_KIND];
  if (kind_before && notr_get_setup_bits(record->bytes, ANSWER_BITS_FACTOR)) registers_from_record(*record);

  bool built = false;
  {
    const AnswerSettingsScope settings(*record);
    uint8_t form = 0;
    const uint8_t format = record->bytes[ANSWER_FORMAT];
    // Degrees, minutes and seconds would hide the exact kind, so the value is drawn once in format
    // 0 to learn it. The second drawing replaces the text, and its form is ignored.
    if (kind_before == 0 && format == kFormatDms) {
      draw_result(value, 0, text, &form);
      record->bytes[ANSWER_EXACT_KIND] = form;
      built = draw_result(value, format, text, &form);
    } else {
      built = draw_result(value, format, text, &form);
      // No form is recorded as 1, so that the next layout sees the kind as known.
      if (kind_before == 0) record->bytes[ANSWER_EXACT_KIND] = form ? form : 1;
    }
  }
  if (has_angle(text)) notr_set_setup_bits(record->bytes, ANSWER_BITS_POLAR, 1);
  if (g_setup_record[SETUP_SIMP_STATE] == 1) registers_to_record(value, record);
  // The kind, polar, factor or fraction fields may have changed since the first copy, and
  // notr_format_value below works from the copy.
  notr_set_layout_record(record);

  const int length = str_length_n(text, kNotrAnswerTextSize);
  const bool aggregate = val_is_list_or_matrix(value->b) != 0;
  if (length < kNotrAnswerTextLimit && built) {
    uint8_t buffer[2 * kNotrAnswerTextLimit] = {};  // scans past the text stay inside
    std::memcpy(buffer, text, static_cast<size_t>(length));
    MathBox box = {};
    const bool fits = mathio_fits(buffer, &box);
    set_extent(record, box.width, box.height);
    // The strip scrolls when the drawing does not fit or is wider than the clip edge.
    notr_answer_put16(record, ANSWER_SCROLL, !fits || box.width > kMathClipRight ? 1 : 0);
    publish(text);
    return 1;
  }
  // Reached by lists and matrices without a usable 2-D text. If the label message is missing, the
  // text is empty and the width 0.
  if (aggregate && !val_is_error(value->b)) {
    char label[kMsgTextMax + 1];
    const char* shown = label_of(value, label);
    set_extent(record, shown ? font_string_width(shown, FONT_WORD_LARGE) : 0, kLineHeight);
    str_copy_text(text, static_cast<int>(sizeof label), shown ? shown : "");
    publish(text);
  } else if (length >= kNotrAnswerTextLimit && built) {
    // Returns 1 like a successful 2-D layout, with no size set and no text published. Callers must
    // therefore test the value for an error rather than rely on the return.
    val_set_error(value->b, ERR_MEMORY);
    err_report(ERR_MEMORY);
    return 1;
  } else {
    // Also serves values that were errors on arrival, as long as the drawer built no overlong text
    // for them.
    notr_format_value(value, text);
    if (kind_before == 0 && has_angle(text)) notr_set_setup_bits(record->bytes, ANSWER_BITS_POLAR, 1);
    publish(text);
    line_extent(text, record);
  }
  notr_answer_put16(record, ANSWER_SCROLL, 0);
  return 0;
}
