// The SETUP bytes a result's layout borrows and the record's u16 fields.
#include "firmware/noterra/calc/answer_settings.h"

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/stripops/notr_stripops.h"

namespace {
// Carries display settings between an answer record and the SETUP bytes the formatters read. The
// two scope classes save bytes when constructed and restore them when destroyed, so nested scopes
// unwind in reverse order. The step functions copy without saving, and their effect on SETUP
// outlasts the call.
constexpr uint32_t kBorrowed[4] = {SETUP_DISPLAY_FORMAT, SETUP_COMPLEX, SETUP_ANGLE, SETUP_FRACTION};
}  // namespace

uint16_t notr_answer_get16(const AnswerDisplayRecord& record, uint32_t field) {
  return static_cast<uint16_t>(record.bytes[field] | record.bytes[field + 1] << 8);
}

void notr_answer_put16(AnswerDisplayRecord* record, uint32_t field, uint32_t value) {
  // Low byte first: 300 (0x12C) is stored as 2C 01. Bits above the sixteenth are dropped, so 65536
  // would read back as 0.
  record->bytes[field] = static_cast<uint8_t>(value);
  record->bytes[field + 1] = static_cast<uint8_t>(value >> 8);
}

AnswerSettingsScope::AnswerSettingsScope(const AnswerDisplayRecord& record) {
  // All four bytes are saved before the first is overwritten. saved_[i] belongs to kBorrowed[i],
  // and the destructor relies on the same order.
  for (int i = 0; i < 4; ++i) saved_[i] = g_setup_record[kBorrowed[i]];
  g_setup_record[SETUP_DISPLAY_FORMAT] = record.bytes[ANSWER_DISPLAY_FORMAT];
  g_setup_record[SETUP_COMPLEX] = notr_get_setup_bits(record.bytes, ANSWER_BITS_COMPLEX);
  g_setup_record[SETUP_ANGLE] = notr_get_setup_bits(record.bytes, ANSWER_BITS_ANGLE);
  g_setup_record[SETUP_FRACTION] = notr_get_setup_bits(record.bytes, ANSWER_BITS_FRACTION);
}

AnswerSettingsScope::~AnswerSettingsScope() {
  for (int i = 0; i < 4; ++i) g_setup_record[kBorrowed[i]] = saved_[i];
}

// Only saves; the code that opens the scope sets the new values afterwards.
ExactModeScope::ExactModeScope()
    : factor_line_(g_setup_record[SETUP_SIMP_STATE]), exact_on_(g_setup_record[SETUP_EXACT_RESULTS]) {}

ExactModeScope::~ExactModeScope() {
  g_setup_record[SETUP_SIMP_STATE] = factor_line_;
  g_setup_record[SETUP_EXACT_RESULTS] = exact_on_;
}

void notr_answer_steps_to_setup(const AnswerDisplayRecord& record) {
  // Loads the shown fields, while notr_answer_steps_from_setup writes the other set. One call
  // after the other thus leaves both the state before a step and the state after it in the record.
  g_setup_record[SETUP_STEP_MODE] = record.bytes[ANSWER_SHOWN_STEP_BYTE];
  g_setup_record[SETUP_STEP_A] = record.bytes[ANSWER_SHOWN_STEP_A];
  g_setup_record[SETUP_STEP_A + 1] = record.bytes[ANSWER_SHOWN_STEP_A + 1];
  g_setup_record[SETUP_STEP_B] = record.bytes[ANSWER_SHOWN_STEP_B];
  g_setup_record[SETUP_STEP_B + 1] = record.bytes[ANSWER_SHOWN_STEP_B + 1];
}

void notr_answer_steps_from_setup(AnswerDisplayRecord* record) {
  record->bytes[ANSWER_STEP_BYTE] = g_setup_record[SETUP_STEP_MODE];
  record->bytes[ANSWER_STEP_A] = g_setup_record[SETUP_STEP_A];
  record->bytes[ANSWER_STEP_A + 1] = g_setup_record[SETUP_STEP_A + 1];
  record->bytes[ANSWER_STEP_B] = g_setup_record[SETUP_STEP_B];
  record->bytes[ANSWER_STEP_B + 1] = g_setup_record[SETUP_STEP_B + 1];
}
