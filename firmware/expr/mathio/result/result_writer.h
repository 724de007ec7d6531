#pragma once
// The growing 2-D text of a result: bytes are appended up to the result
// limit; a byte that does not fit marks the text as overflowed. A builder
// that gives up part way goes back to a mark it took.
#include <cstdint>

#include "firmware/expr/mathio/result/mathio_result.h"

// Structure bytes and tokens a result is built from.
constexpr uint8_t kResultBoxOpen = 0x1A, kResultBoxClose = 0x1B, kResultDivider = 0x1C;
constexpr uint8_t kResultStackOpen = 0x1D, kResultStackClose = 0x1E, kResultMixedMark = 0x1F;
constexpr uint8_t kResultNegative = 0x87, kResultPlus = 0x89;
constexpr uint8_t kResultSqrt = 0x86, kResultFraction = 0xBB, kResultPi = 0xD0;
constexpr uint16_t kResultMixedFraction = 0x7F5F, kResultImaginary = 0x7F50, kResultAngle = 0x7F54;

class MathResultWriter {
 public:
  explicit MathResultWriter(MathResultText* out) : out_(out) { out_->text[0] = 0; }

  void put(uint8_t b) {
    if (length_ >= kMathResultLimit) {
      overflow_ = true;
      return;
    }
    out_->text[length_++] = b;
    out_->text[length_] = 0;
  }
  void put(const char* s) {
    while (*s) put(static_cast<uint8_t>(*s++));
  }
  void put_code(uint16_t code) {
    if (code > 0xFF) put(static_cast<uint8_t>(code >> 8));
    put(static_cast<uint8_t>(code));
  }
  // One box of a template holding text.
  void put_box(const char* text) {
    put(kResultBoxOpen);
    put(text);
    put(kResultBoxClose);
  }

  int mark() const { return length_; }
  void back_to(int mark) {
    length_ = mark;
    out_->text[length_] = 0;
  }
  bool overflow() const { return overflow_; }
  const uint8_t* text() const { return out_->text; }

 private:
  MathResultText* out_;
  int length_ = 0;
  bool overflow_ = false;
};
