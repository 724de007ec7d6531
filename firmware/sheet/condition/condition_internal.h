#pragma once
// What the condition files share: walking a token string by characters.
#include <cstdint>
#include <cstring>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condition/sheet_condition.h"

// The character at p as one code (a lead byte and its second byte, or one
// byte), and the step to the next one: two-byte characters whole, Xmin's
// second byte 0 included.
inline uint16_t cond_char(const char* p) { return static_cast<uint16_t>(str_char_code(p)); }
inline const char* cond_next(const char* p) { return str_next_char(p); }
// The byte length of a V1 or V2 text in its buffer of 256 bytes (of a
// comparison text in its kConditionTextSize bytes): two-byte characters
// whole, Xmin's second byte 0 included, and a lead byte whose second byte
// would be the buffer's last no character. Null gives 0.
inline size_t cond_length(const char* text) {
  return static_cast<size_t>(str_length_n(text, static_cast<int>(kConditionTextMax) + 1));
}
inline size_t cond_comparison_length(const char* text) {
  return static_cast<size_t>(str_length_n(text, static_cast<int>(kConditionTextSize)));
}
inline bool cond_is_zero(const CalcValue* v) {
  return !val_is_error(v->b) && num_sign(reinterpret_cast<const BcdReal*>(v->b)) == kNum3Equal;
}
inline void cond_set_one(CalcValue* v) {
  std::memset(v->b, 0, sizeof v->b);
  v->b[0] = 0x10;  // 1 = 1E0: exponent 100, first digit 1
  v->b[1] = 0x01;
}
