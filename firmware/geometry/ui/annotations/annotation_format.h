#pragma once
// An annotation's number format while it formats a value: the SETUP
// record's display-format and complex-mode bytes are saved, the format
// applied and the complex mode switched off; leaving puts both back.
//   kind 0: display format digits x 16 (0 Norm 1, 1 Norm 2)
//   kind 1: the value rounded to `digits` places first, then Norm 2
//   kind 2: 0x30 + digits (Sci)
//   kind 3: Norm 2
#include <cstddef>
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/value/calc_value.h"

constexpr int32_t kGeoFormatNone = -999;
// Room for a unit suffix as the screen frame writes one (a message-sized
// text and its terminator).
constexpr size_t kGeoSuffixSize = 96;

class GeoFormatScope {
 public:
  GeoFormatScope(int32_t kind, int32_t digits);
  ~GeoFormatScope();
  GeoFormatScope(const GeoFormatScope&) = delete;
  GeoFormatScope& operator=(const GeoFormatScope&) = delete;
  // Rounds to the format's digits when the kind asks for it.
  bool rounds() const { return kind_ == 1; }
  int32_t digits() const { return digits_; }

 private:
  int32_t kind_, digits_;
  uint8_t display_, complex_;
};

// A measured value as the label shows it under the scope: below 1E-10 in
// magnitude 0; a finite value rounded (kind 1) and formatted as a result
// line; infinities, undefined and errors as short number text. Returns
// whether the text is a number (not an error). `out` holds `capacity`.
bool geo_format_number(const GeoFormatScope& scope, const BcdWork& value, char* out, size_t capacity);
// An evaluated value as the label shows it: an error or non-real value
// becomes error 67; kind 1 rounds a value that is not a fraction. Returns
// whether it is not an error.
bool geo_format_value(const GeoFormatScope& scope, const CalcValue& value, char* out, size_t capacity);
