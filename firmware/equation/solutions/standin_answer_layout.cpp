// STAND-IN for the notebook's result layout (linear display only). The
// record's settings stand in for SETUP bytes 19, 42, 43 and 87 while the
// value is formatted, then the SETUP record is put back.
#include "firmware/equation/solutions/standin_answer_layout.h"

#include <cstring>

#include "firmware/expr/format/result/fmt_result.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Turns a value into display text and records its extent in character cells of 18 by 24 pixels.
// notr_layout_answer converts the value if the format asks for it, then formats it while a
// SetupFromRecord object holds the record's settings in the global SETUP record. Those settings
// are unpacked from the record's packed byte by the same mask helpers that callers use to change
// them.
constexpr uint8_t kFormatFraction = 8, kFormatDecimal = 11;
constexpr uint8_t kMaskAngle = 3, kMaskComplex = 0x18, kMaskFraction = 0x40;
constexpr int kCharWidth = 18, kLineHeight = 24;

// Counts the zero bits below the mask's lowest set bit: 0x18 gives 3, 0x40 gives 6. The test for a
// zero mask keeps the loop from running forever.
int shift_of(uint8_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

class SetupFromRecord {
 public:
  explicit SetupFromRecord(const EqAnswerRecord* r) {
    // All four bytes are saved before the first is overwritten; the destructor walks kBytes in the
    // same order.
    for (int i = 0; i < 4; ++i) saved_[i] = g_setup_record[kBytes[i]];
    g_setup_record[SETUP_DISPLAY_FORMAT] = r->display_format;
    g_setup_record[SETUP_COMPLEX] = notr_get_setup_bits(r, kMaskComplex);
    g_setup_record[SETUP_ANGLE] = notr_get_setup_bits(r, kMaskAngle);
    g_setup_record[SETUP_FRACTION] = notr_get_setup_bits(r, kMaskFraction);
  }
  ~SetupFromRecord() {
    for (int i = 0; i < 4; ++i) g_setup_record[kBytes[i]] = saved_[i];
  }

 private:
  static constexpr uint32_t kBytes[4] = {SETUP_DISPLAY_FORMAT, SETUP_COMPLEX, SETUP_ANGLE, SETUP_FRACTION};
  uint8_t saved_[4];
};
}  // namespace

void notr_set_setup_bits(EqAnswerRecord* record, uint8_t mask, uint8_t value) {
  // The final mask keeps an oversized value out of neighbouring fields. With packed 0x41, mask
  // 0x18 and value 2, the shifted value is 0x10 and the result 0x51.
  record->packed = static_cast<uint8_t>((record->packed & ~mask) | ((value << shift_of(mask)) & mask));
}

uint8_t notr_get_setup_bits(const EqAnswerRecord* record, uint8_t mask) {
  return static_cast<uint8_t>((record->packed & mask) >> shift_of(mask));
}

int notr_layout_answer(const CalcValue* value, EqAnswerRecord* record, char* text) {
  // The conversions write to this copy, so the caller's value stays as it was.
  CalcValue shown = *value;
  if (record->format == kFormatFraction) val_to_fraction(value, &shown);
  if (record->format == kFormatDecimal) val_to_plain(value, &shown);
  uint8_t form = 0;
  {
    SetupFromRecord settings(record);
    // The byte read here already comes from the record, so this must stay inside the settings
    // block.
    const int kind = g_setup_record[SETUP_COMPLEX] == 2 ? record->format : 0;
    fmt_value_result_2d(&shown, &kind, text, &form);
  }
  // A kind already set is kept; a form of 0 is stored as 1, so later calls find the field filled.
  if (record->kind == 0) record->kind = form ? form : 1;
  fmt_trim_blanks(text);
  // Two lines when the text holds a line break; the width is the longer.
  char* line_break = std::strchr(text, '\r');
  int longest = str_char_count(text);
  if (line_break) {
    *line_break = 0;
    // The break is a terminator for the moment, so both halves count separately. With 5 and 8
    // characters the width becomes 8 * 18 = 144 and the height 48.
    const int first = str_char_count(text), second = str_char_count(line_break + 1);
    *line_break = '\r';
    longest = first > second ? first : second;
  }
  record->width = static_cast<uint16_t>(kCharWidth * longest);
  record->height = static_cast<uint16_t>(line_break ? 2 * kLineHeight : kLineHeight);
  record->offset = 0;
  return 0;
}
