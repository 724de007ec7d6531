#pragma once
// The answer display record: how a calculation result is shown, its extent,
// format code and exact-form kind, the engineering steps and the settings
// it was made with. The notebook keeps one in every value strip (after the
// value's 24 bytes), the Equation application one for its solution list;
// both lay results out with the notebook's value layout.
#include <cstdint>

constexpr uint32_t kNotrAnswerRecordSize = 20;
// Room for a laid-out result's text: a 2-D result may reach 1,024 bytes.
constexpr int kAnswerTextSize = 1025;

// Read and written through its fields' offsets below.
struct AnswerDisplayRecord {
  uint8_t bytes[kNotrAnswerRecordSize];
};
static_assert(sizeof(AnswerDisplayRecord) == kNotrAnswerRecordSize);

// Fields of the answer display record.
enum AnswerDisplayField : uint32_t {
  ANSWER_WIDTH = 0,          // u16 pixels
  ANSWER_HEIGHT = 2,         // u16 pixels
  ANSWER_SCROLL = 4,         // u16: 0, or 1 + the byte a wide result is shown from
  ANSWER_FORMAT = 6,         // u8 format code
  ANSWER_EXACT_KIND = 7,     // u8
  ANSWER_STEP_A = 8,         // u16 as computed
  ANSWER_STEP_B = 10,        // u16 as computed; the exact-form factor while bit 2 of byte 19
  ANSWER_SHOWN_STEP_A = 12,  // u16
  ANSWER_SHOWN_STEP_B = 14,  // i16; the exact-form integer while bit 2 of byte 19
  ANSWER_STEP_BYTE = 16,     // u8 as computed
  ANSWER_SHOWN_STEP_BYTE = 17,
  ANSWER_DISPLAY_FORMAT = 18,  // u8: SETUP byte 0x2B
  ANSWER_SETUP_BITS = 19,      // u8 packed settings, see notr_get_setup_bits
};

// Byte 19 of an answer display record, masked and shifted down (mask 3 and
// every mask not listed in the accessor unshifted).
uint8_t notr_get_setup_bits(const uint8_t* record, uint8_t mask);
void notr_set_setup_bits(uint8_t* record, uint8_t mask, uint8_t value);
