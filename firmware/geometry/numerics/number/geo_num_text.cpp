// The display texts of geometry numbers. The formatters write into their
// own fields of kFmtTextSize bytes; the result is copied into the caller's
// buffer within its capacity.
#include <cstring>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {

constexpr char kInfinity[] = "\x7F\x53";
constexpr char kMinusInfinity[] = "\x87\x7F\x53";
constexpr char kError[] = "Error";

// A capacity of 0 leaves the buffer untouched, without even a terminator. Otherwise the last byte
// of the capacity is set to 0 however short the text is, so the buffer must really have that many
// bytes: with 32, buffer[31] is written.
char* copy_out(char* buffer, size_t capacity, const char* text) {
  if (capacity == 0) return buffer;
  const size_t limit = capacity - 1;
  str_copy_n(static_cast<int>(limit > 0x7FFFFFFF ? 0x7FFFFFFF : limit), buffer, text);
  buffer[limit] = 0;
  return buffer;
}

// The texts shared by all three converters; null for a finite value that
// the formatters show.
const char* special_text(const BcdWork& x) {
  switch (geo_num_kind(x)) {
    case kGeoPlusInf:
      return kInfinity;
    case kGeoMinusInf:
      return kMinusInfinity;
    case kGeoFinite:
      // Tiny values stop here before a formatter sees them, so -5E-11 shows as 0 without a sign.
      return geo_num_is_zero(x) ? "0" : nullptr;
    default:
      return kError;
  }
}

// The value starts zeroed, so any bytes past the copied record stay 0.
CalcValue stored_value(const BcdWork& x) {
  BcdReal r;
  num_from_work(&x, &r);
  CalcValue v{};
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  return v;
}

// Cuts one-byte blanks off the end; a blank that is the second byte of a
// two-byte character stays.
void cut_trailing_blanks(char* text) {
  // Each pass walks from the start, because from the end a blank cannot be told from the second
  // byte of a pair. A pass cuts one blank; an empty text ends the loop through len == 0.
  for (;;) {
    size_t last = 0, len = 0;
    bool last_is_pair = false;
    for (const char* p = text; *p;) {
      // A lead byte right before the terminator counts as one byte, so p never steps over the
      // terminator.
      const bool pair = str_is_lead_byte(static_cast<uint8_t>(*p)) && p[1] != 0;
      last = static_cast<size_t>(p - text);
      last_is_pair = pair;
      p += pair ? 2 : 1;
      len = static_cast<size_t>(p - text);
    }
    if (len == 0 || last_is_pair || text[last] != ' ') return;
    text[last] = 0;
  }
}

}  // namespace

// The second byte of a pair is skipped, so one that happens to equal '+' or '-' is not replaced.
char* geo_text_signs_to_tokens(char* text) {
  for (char* p = text; *p; ++p) {
    const auto b = static_cast<uint8_t>(*p);
    if (str_is_lead_byte(b)) {
      // Stopping here keeps the two increments from carrying p past the terminator.
      if (p[1] == 0) break;
      ++p;
    } else if (b == '+') {
      *p = static_cast<char>(0x89);
    } else if (b == '-') {
      *p = static_cast<char>(0x99);
    }
  }
  return text;
}

// The formatter's text goes out as it is; the token replacement that the other two converters
// apply is not done here.
char* geo_num_to_text_short(char* buffer, size_t capacity, const BcdWork& x) {
  if (const char* s = special_text(x)) return copy_out(buffer, capacity, s);
  BcdReal r;
  num_from_work(&x, &r);
  char text[kFmtTextSize] = {};
  val_to_text_plain(&r, text);
  return copy_out(buffer, capacity, text);
}

// Blanks and signs are settled in the local field before the copy, so blanks that will be dropped
// use up none of the caller's capacity.
char* geo_num_to_text_fixed(char* buffer, size_t capacity, const BcdWork& x) {
  if (const char* s = special_text(x)) return copy_out(buffer, capacity, s);
  const CalcValue v = stored_value(x);
  char text[kFmtTextSize] = {};
  fmt_value_6(&v, text);
  gscr_strip_leading_blanks(text);
  return copy_out(buffer, capacity, geo_text_signs_to_tokens(text));
}

char* geo_num_to_text(char* buffer, size_t capacity, const BcdWork& x) {
  if (const char* s = special_text(x)) return copy_out(buffer, capacity, s);
  CalcValue v = stored_value(x);
  // The rounding changes v, a copy of x, and has to come before the formatter reads it.
  fmt_round_norm(&v, 0);
  char text[kFmtTextSize] = {};
  fmt_value_geometry(&v, text);
  cut_trailing_blanks(text);
  return copy_out(buffer, capacity, geo_text_signs_to_tokens(text));
}

char* geo_num_magnitude_text(char* buffer, size_t capacity, const BcdWork& x, int* negative) {
  if (geo_num_kind(x) == kGeoFinite) {
    // Sign and text are both taken from the same rounded value, and the text gets its absolute
    // value, so the sign is reported once.
    const BcdWork r = geo_num_round_digits(x, 3);
    *negative = geo_num_is_negative(r);
    return geo_num_to_text_short(buffer, capacity, geo_num_abs(r));
  }
  *negative = geo_num_is_negative(x);
  // Infinities and errors skip the rounding; an error value reports the sign 0.
  return geo_num_to_text_short(buffer, capacity, geo_num_abs(x));
}
