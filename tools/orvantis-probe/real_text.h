#pragma once
// The probe's reals as texts: shared by the call table and the `mem` calls,
// which the storage tests build without the call table.
#include <cstdint>
#include <cstring>
#include <string>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"

// A decimal text (digits, '.', 'e', 'E', '+', '-') as a stored real of 15
// digits in 12 bytes; false for any other text.
inline bool call_real_text(const std::string& text, uint8_t* out) {
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  const BcdReal r = num_real_from_text(text.c_str());
  std::memcpy(out, r.bytes, 12);
  return true;
}
