// The packed settings byte of an answer display record.
#include "firmware/format/answer/answer_record.h"

namespace {
int field_shift(uint8_t mask) {
  switch (mask) {
    case 4:
      return 2;
    case 24:
      return 3;
    case 32:
      return 5;
    case 64:
      return 6;
    case 128:
      return 7;
    default:
      return 0;  // bits 0-1 (mask 3) sit at the bottom already
  }
}
}  // namespace

uint8_t notr_get_setup_bits(const uint8_t* record, uint8_t mask) {
  return static_cast<uint8_t>((record[ANSWER_SETUP_BITS] & mask) >> field_shift(mask));
}

void notr_set_setup_bits(uint8_t* record, uint8_t mask, uint8_t value) {
  const uint8_t kept = static_cast<uint8_t>(record[ANSWER_SETUP_BITS] & ~mask);
  record[ANSWER_SETUP_BITS] = static_cast<uint8_t>(kept | ((value << field_shift(mask)) & mask));
}
