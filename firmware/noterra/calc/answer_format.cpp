// The display-format keys of a value strip: F<>D and SHIFT+F<>D switch
// between the exact and decimal forms, the DMS key shows degrees, minutes
// and seconds, the engineering keys step the shown exponent. The result is
// laid out again and the record written back into its strip.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/answer_settings.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
// Changes how a stored result is shown without calculating it again. The value and its display
// record are read from the strip, the key alters the record's format code, step fields and setting
// bits, and notr_layout_answer then works out text and size afresh. Just the record is copied
// back, not the value. Steps and exact kind persist in that record between key presses, so each
// press continues from what the previous one left.
constexpr uint8_t kFormatNormal = 0, kFormatDms = 5, kFormatFraction = 8, kFormatPlainLow = 9, kFormatPlainHigh = 10,
                  kFormatDecimal = 11;
constexpr uint8_t kEngineering = 0x80;  // SETUP byte 0x2B: Eng notation
constexpr int kListMax = 20, kMatrixMax = 6;
constexpr int kErrorWidth = 90, kLineHeight = 24;
// The engineering steps end when the formatter settles; a bound keeps a
// formatter that never does from hanging the key.
constexpr int kMaxSteps = 64;

// Sizes are 16-bit with the low byte first. A list of 20 elements or a 6 by 6 matrix passes; 21
// elements, or 7 in either dimension, does not.
bool too_large(const CalcValue& v) {
  const ValKind kind = val_kind(v.b);
  if (kind == ValKind::List) return val_count(&v) > kListMax;
  if (kind != ValKind::Matrix) return false;
  return (v.b[2] | v.b[3] << 8) > kMatrixMax || (v.b[4] | v.b[5] << 8) > kMatrixMax;
}

bool polar_shown(const AnswerDisplayRecord& r) {
  return notr_get_setup_bits(r.bytes, ANSWER_BITS_COMPLEX) == 2 && notr_get_setup_bits(r.bytes, ANSWER_BITS_POLAR);
}

// One engineering step (or more while Eng notation has not settled).
void eng_steps(const CalcValue& value, AnswerDisplayRecord* r, bool down) {
  // The record's settings stand in SETUP during the loop, so the Eng test below looks at the
  // display format stored with the result, not the one currently set.
  const AnswerSettingsScope settings(*r);
  for (int k = 0; k < kMaxSteps; ++k) {
    uint8_t* b = r->bytes;
    // The shown fields keep the state from before this step. notr_format_value later loads them
    // and formats with code 9 or 10, which repeats the same step for the strip's text.
    std::memcpy(b + ANSWER_SHOWN_STEP_A, b + ANSWER_STEP_A, 2);
    std::memcpy(b + ANSWER_SHOWN_STEP_B, b + ANSWER_STEP_B, 2);
    b[ANSWER_SHOWN_STEP_BYTE] = b[ANSWER_STEP_BYTE];
    notr_answer_steps_to_setup(*r);
    char text[kFmtTextSize];
    // The text is dropped; the step bytes in SETUP, read back below, are what this call is for.
    fmt_shift_value(&value, text, down ? 1 : 0);
    b[ANSWER_FORMAT] = down ? kFormatPlainHigh : kFormatPlainLow;
    notr_answer_steps_from_setup(r);
    // Without Eng notation one pass is enough. With it, the passes go on while the shown step
    // byte, the one this pass started from, is 0.
    if (!(g_setup_record[SETUP_DISPLAY_FORMAT] & kEngineering) || b[ANSWER_SHOWN_STEP_BYTE] != 0) break;
  }
}

// The new format code and fraction bit for F<>D and SHIFT+F<>D.
void switch_form(uint32_t key, uint8_t kind, uint8_t* f, uint8_t* fraction, const AnswerDisplayRecord& r) {
  // Odd kinds go to format 8 and even ones to 0, whatever the format was. The fraction bit is the
  // inverse of the record's own, except for kind 4, which keeps the value the caller passed in.
  if (key == KEY_SHIFT_FD) {
    if (kind == 1 || kind == 3 || kind == 5) *f = kFormatFraction;
    if (kind == 2 || kind == 4 || kind == 6) *f = kFormatNormal;
    if (kind != 4 && kind >= 1 && kind <= 6) *fraction = notr_get_setup_bits(r.bytes, ANSWER_BITS_FRACTION) ? 0 : 1;
    return;
  }
  // Each kind toggles between two codes: 1 between 8 and 0, the even kinds between 0 and 11, 3 and
  // 5 between 8 and 11. A format outside the pair enters it first: kind 3 at format 0 goes to 8,
  // then 11.
  switch (kind) {
    case 1:
      *f = *f == kFormatFraction ? kFormatNormal : kFormatFraction;
      break;
    case 2:
    case 4:
    case 6:
      *f = *f == kFormatNormal ? kFormatDecimal : kFormatNormal;
      break;
    case 3:
    case 5:
      *f = *f == kFormatFraction ? kFormatDecimal : kFormatFraction;
      break;
    default:
      if (*f) *f = kFormatNormal;
      break;
  }
}

// Lays the result out, the kind hidden for kinds 3 and 5 without a factor;
// the kind the layout found.
uint8_t layout(CalcValue* value, AnswerDisplayRecord* r, char* text, bool hide_kind) {
  // notr_layout_answer determines the kind only when it finds 0 there. Clearing it makes the
  // layout report what the new format really shows, while the stored kind is put back for later
  // presses.
  const uint8_t kind = r->bytes[ANSWER_EXACT_KIND];
  if (hide_kind) r->bytes[ANSWER_EXACT_KIND] = 0;
  notr_layout_answer(value, r, text);
  const uint8_t found = r->bytes[ANSWER_EXACT_KIND];
  r->bytes[ANSWER_EXACT_KIND] = kind;
  return found;
}

void write_back(int32_t n, const AnswerDisplayRecord& r) {
  uint8_t* data = notr_strip_address(n);
  if (data) std::memcpy(data + kNotrAnswerRecordAt, r.bytes, sizeof r.bytes);
}
}  // namespace

int notr_change_answer_format(uint32_t key) {
  int32_t n = g_notr_state.cur_strip;
  int refusal = 0;
  // On an empty calculation line directly below a value, the key acts on that value. The ways out
  // before the layout then return 1 instead of 0.
  if (notr_strip_kind(n) != kNotrKindValue) {
    const char* text = notr_strip_text(n);
    if (notr_strip_kind(n) != kNotrKindCalc || !text || text[0] || notr_strip_kind(n - 1) != kNotrKindValue) return 0;
    --n;
    refusal = 1;  // the main loop hands the key to the line editor
  }
  CalcValue value;
  const uint8_t* data = notr_value_strip_read(n, &value);
  if (!data) return refusal;
  AnswerDisplayRecord r;
  std::memcpy(r.bytes, data + kNotrAnswerRecordAt, sizeof r.bytes);
  if (too_large(value) || (val_kind(value.b) == ValKind::Error && value.b[1] == ERR_NO_SOLUTION)) return refusal;

  uint8_t* b = r.bytes;
  const uint8_t before = b[ANSWER_FORMAT], kind = b[ANSWER_EXACT_KIND];
  const bool factor = notr_get_setup_bits(b, ANSWER_BITS_FACTOR) != 0;
  // Steps add up only across successive engineering presses, recognised by format 9 or 10; from
  // another format they restart at zero. The B fields hold the Simp factor when the factor bit is
  // set, so clearing them then would lose it.
  if (before != kFormatPlainLow && before != kFormatPlainHigh) {
    std::memset(b + ANSWER_STEP_A, 0, 2);
    std::memset(b + ANSWER_SHOWN_STEP_A, 0, 2);
    b[ANSWER_STEP_BYTE] = b[ANSWER_SHOWN_STEP_BYTE] = 0;
    if (!factor) {
      std::memset(b + ANSWER_STEP_B, 0, 2);
      std::memset(b + ANSWER_SHOWN_STEP_B, 0, 2);
    }
  }
  uint8_t f = before;
  uint8_t fraction = g_setup_record[SETUP_FRACTION] ? 1 : 0;
  const bool aggregate = val_is_list_or_matrix(value.b) != 0;
  switch (key) {
    case KEY_TO_DMS:
      if (polar_shown(r)) return refusal;
      f = kFormatDms;
      break;
    case KEY_ENG:
    case KEY_ENG_BACK:
      if (aggregate || polar_shown(r)) return refusal;
      eng_steps(value, &r, key == KEY_ENG_BACK);
      f = b[ANSWER_FORMAT];
      break;
    case KEY_SHIFT_FD:
    case KEY_FD:
      switch_form(key, kind, &f, &fraction, r);
      break;
    default:
      return refusal;
  }
  b[ANSWER_FORMAT] = f;

  // Forced marks a complex mode that the calculated line itself asked for. It keeps that mode from
  // being overwritten by SETUP below, and keeps the fraction bit from being cleared here.
  const bool forced = notr_get_setup_bits(b, ANSWER_BITS_FORCED) != 0;
  if (g_setup_record[SETUP_FRACTION_ADJUST] == 1 && g_setup_record[SETUP_COMPLEX] == 0 && !aggregate &&
      !val_is_complex(value.b) && (value.b[0] & 0x0F) != 0x0B && (value.b[0] & 0x0F) != 0x0C && !forced)
    fraction = 0;
  notr_set_setup_bits(b, ANSWER_BITS_FRACTION, fraction);
  // The result takes on the settings in force now, not those it was calculated under.
  b[ANSWER_DISPLAY_FORMAT] = g_setup_record[SETUP_DISPLAY_FORMAT];
  if (!forced) notr_set_setup_bits(b, ANSWER_BITS_COMPLEX, g_setup_record[SETUP_COMPLEX]);
  notr_set_setup_bits(b, ANSWER_BITS_ANGLE, g_setup_record[SETUP_ANGLE]);

  static char text[kNotrAnswerTextSize];
  const bool hide = (kind == 3 || kind == 5) && !factor;
  for (int pass = 0;; ++pass) {
    const uint8_t found = layout(&value, &r, text, hide);
    // A list or matrix whose text reaches the limit keeps its new record, but the return is 0 and
    // the document is not marked modified.
    if (str_length_n(text, static_cast<int>(sizeof text)) >= kNotrAnswerTextLimit && aggregate) {
      write_back(n, r);
      return 0;
    }
    // The layout turns the value into an error when its text is too long, and leaves before
    // setting a size, so the size is given here.
    if (val_is_error(value.b)) {
      notr_answer_put16(&r, ANSWER_WIDTH, kErrorWidth);
      notr_answer_put16(&r, ANSWER_HEIGHT, kLineHeight);
      write_back(n, r);
      err_report(ERR_MEMORY);
      return 0;
    }
    // A second layout happens only for F<>D with a hidden kind, when format 8 brought no useful
    // change. Kind 3 at format 0 is tried at 8; if kind 3 is found again, it goes on to 11. From
    // 11 it is tried at 8; if kind 1 is found, it goes to 0.
    if (pass > 0 || key != KEY_FD || !hide) break;
    if (found == kind && before == kFormatNormal) {
      b[ANSWER_FORMAT] = kFormatDecimal;
    } else if (found == 1 && before == kFormatDecimal) {
      b[ANSWER_FORMAT] = kFormatNormal;
    } else {
      break;
    }
  }
  write_back(n, r);
  g_notr_state.modified = 1;
  return 1;
}
