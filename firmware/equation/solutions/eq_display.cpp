// The display forms of a solution: the record filled from SETUP and the
// F<>D switches between decimal and exact forms.
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"

namespace {
// Works out how one solution is written after a form-switching key and produces its text.
// eq_switch_format picks the next format code from the exact-form kind and the current code;
// eq_format_result stores it in the caller's record, refreshes the other settings from SETUP and
// runs the layout. The record carries the form from one key press to the next, and one with kind 0
// and format 0 stays in format 0.
constexpr uint8_t kNormal = 0, kFraction = 8, kDecimal = 11;
constexpr uint8_t kMaskAngle = 3, kMaskComplex = 0x18, kMaskFraction = 0x40;

void settings_from_setup(AnswerDisplayRecord* record) {
  record->bytes[ANSWER_DISPLAY_FORMAT] = g_setup_record[SETUP_DISPLAY_FORMAT];
  notr_set_setup_bits(record->bytes, kMaskComplex, g_setup_record[SETUP_COMPLEX]);
  notr_set_setup_bits(record->bytes, kMaskAngle, g_setup_record[SETUP_ANGLE]);
}

bool inverts_fraction_bit(uint8_t kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6; }

// The kind is cleared so that the layout reports what it made of this format, then put back,
// because the next key press must again choose by the value's earlier kind.
void layout_keeping_kind(const CalcValue* value, AnswerDisplayRecord* record, char* text, uint8_t* reported) {
  const uint8_t kind = record->bytes[ANSWER_EXACT_KIND];
  const uint8_t step = g_setup_record[SETUP_STEP_MODE];
  record->bytes[ANSWER_EXACT_KIND] = 0;
  eq_layout_answer(value, record, text);
  if (g_setup_record[SETUP_INPUT_MODE] == 1) g_setup_record[SETUP_STEP_MODE] = step;
  *reported = record->bytes[ANSWER_EXACT_KIND];
  record->bytes[ANSWER_EXACT_KIND] = kind;
}
}  // namespace

void eq_display_record_from_setup(AnswerDisplayRecord* record) {
  *record = AnswerDisplayRecord{};
  notr_set_setup_bits(record->bytes, kMaskFraction, g_setup_record[SETUP_FRACTION] ? 1 : 0);
  settings_from_setup(record);
}

uint8_t eq_switch_format(uint8_t kind, uint8_t format, uint32_t key) {
  if (key == KEY_SHIFT_FD) {
    if (kind == 1 || kind == 3 || kind == 5) return kFraction;
    if (kind == 2 || kind == 4 || kind == 6) return kNormal;
    return format;
  }
  // Kind 2 goes 0, 11, 0 with repeated F<>D, while kind 3 goes 0, 8, 11, 8 before any second try
  // in eq_format_result.
  switch (kind) {
    case 1:
      return format == kFraction ? kNormal : kFraction;
    case 2:
    case 4:
    case 6:
      return format == kNormal ? kDecimal : kNormal;
    case 3:
    case 5:
      return format == kFraction ? kDecimal : kFraction;
    default:
      return format ? kNormal : format;
  }
}

int eq_format_result(AnswerDisplayRecord* record, const CalcValue* value, uint32_t key, char* text) {
  const uint8_t before = record->bytes[ANSWER_FORMAT], kind = record->bytes[ANSWER_EXACT_KIND];
  record->bytes[ANSWER_FORMAT] = eq_switch_format(kind, before, key);
  // Read before SETUP overwrites it: SHIFT+F<>D inverts the bit the value was last shown with.
  const uint8_t fraction_bit = notr_get_setup_bits(record->bytes, kMaskFraction);
  notr_set_setup_bits(record->bytes, kMaskFraction, g_setup_record[SETUP_FRACTION] ? 1 : 0);
  if (key == KEY_SHIFT_FD && inverts_fraction_bit(kind))
    notr_set_setup_bits(record->bytes, kMaskFraction, !fraction_bit);
  settings_from_setup(record);
  uint8_t reported = 0;
  layout_keeping_kind(value, record, text, &reported);
  if (key == KEY_FD && (kind == 3 || kind == 5)) {
    // Both cases have just tried format 8. Coming from 0 with the same kind reported, the format
    // moves on to 11; coming from 11 with kind 1 reported, it moves on to 0.
    const bool again = (reported == kind && before == kNormal) || (reported == 1 && before == kDecimal);
    if (again) {
      record->bytes[ANSWER_FORMAT] = before == kNormal ? kDecimal : kNormal;
      layout_keeping_kind(value, record, text, &reported);
    }
  }
  return 1;
}
