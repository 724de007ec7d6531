// The string stack of the conversion record.
#include "firmware/expr/mathio/prepare/conversion_record.h"

#include <cstring>

bool str_stack_push(ConversionRecord* record, uint8_t* s) {
  if (record->string_count >= kStringStackSlots) {
    s[0] = 0;
    record->failed = true;
    return false;
  }
  // All kCalcStringSize bytes are copied whatever the text's length, so s must be a full-size
  // buffer.
  std::memcpy(record->strings[record->string_count++], s, kCalcStringSize);
  s[0] = 0;
  return true;
}

bool str_stack_pop(ConversionRecord* record, uint8_t* out) {
  // Popping an empty stack leaves record->failed alone; reduce_top goes on with an empty left
  // operand.
  if (record->string_count == 0) {
    out[0] = 0;
    return false;
  }
  std::memcpy(out, record->strings[--record->string_count], kCalcStringSize);
  return true;
}
