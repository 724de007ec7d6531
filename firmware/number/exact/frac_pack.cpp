// Packing and unpacking fraction forms: the text w:n:d (or n:d) one digit a
// character, the separator written as the digit 0xA.
#include <cstring>
#include <initializer_list>

#include "firmware/number/exact/exact_util.h"
#include "firmware/number/text/num_text.h"
#include "registry/error_codes.h"

namespace {

constexpr unsigned kSeparator = 0xA;
constexpr int kMaxText = 10;  // characters of a fraction text

// A digit above 9 that is no separator becomes a byte the reader stops at.
char digit_char(unsigned d) { return d <= 9 ? static_cast<char>('0' + d) : '?'; }

// Starts from +0 0/1, so an integer needs only its whole part and sign filled in.
void fraction_clear(MixedFraction* out) {
  out->sign = 1;
  out->whole = exact_const(kExact0);
  out->numerator = exact_const(kExact0);
  out->denominator = exact_const(kExact1);
}

// Walks the text of a fraction form into two or three parts.
uint16_t split_text(const BcdWork* value, MixedFraction* out) {
  // The low nibble of the exponent word holds the text length less one. It can reach 15, so the
  // clamp keeps the writes inside text.
  int length = static_cast<int>(exact_o(value)) + 1;
  if (length > kMaxText) length = kMaxText;
  BcdWork parts[3];
  int nparts = 0;
  char text[kMaxText + 1];
  int n = 0;
  for (int i = 1; i <= length && nparts < 3; ++i) {
    unsigned d = exact_digit(value, i);
    if (d == kSeparator) {
      // A separator closes the part collected so far; the count restarts so that the next part
      // overwrites the buffer.
      num_parse_text(text, &parts[nparts++], static_cast<size_t>(n));
      n = 0;
    } else {
      text[n++] = digit_char(d);
    }
  }
  // A form without a separator has no denominator and is answered with an error value in the whole
  // part.
  if (nparts == 0) return num_work_set_error(&out->whole, ERR_MATH);
  // The last part has no separator behind it and is still waiting in the buffer.
  if (nparts < 3) num_parse_text(text, &parts[nparts++], static_cast<size_t>(n));
  // The top nibble 6 marks a negative form, matching the 0x6000 that num_exact_frac_build writes.
  if (exact_t(value) == 6) out->sign = -1;
  // Two parts are n:d, and the whole part keeps the 0 from fraction_clear; three are w:n:d.
  if (nparts == 2) {
    out->numerator = parts[0];
    out->denominator = parts[1];
  } else {
    out->whole = parts[0];
    out->numerator = parts[1];
    out->denominator = parts[2];
  }
  return 0;
}

// The decimal digits of an integer part, or false when it is no 32-bit
// non-negative integer.
bool part_text(const BcdWork* part, char* out, size_t cap) {
  int32_t v = 0;
  if (num_work_to_int32(part, &v) != 0) return false;
  return num_text_from_int(v, out, cap) == 0;
}

}  // namespace

void exact_write_digits(BcdWork* out, const char* text, uint16_t word) {
  std::memset(out->bytes, 0, 10);
  // Character 0 goes to digit 1, since digits count from D1; at most 15 characters are stored.
  for (int i = 0; text[i] && i < 15; ++i)
    bcd_set_nibble(out->bytes, i + 1, text[i] == ':' ? kSeparator : static_cast<unsigned>(text[i] - '0'));
  bcd_set_exp_word(out, word);
}

void exact_read_digits(const BcdWork* x, int first, int last, BcdWork* out) {
  char text[16];
  int n = 0;
  // The limit of 15 keeps the text within its 16 bytes even for a wider range of digits.
  for (int i = first; i <= last && n < 15; ++i) text[n++] = digit_char(exact_digit(x, i));
  num_parse_text(text, out, static_cast<size_t>(n));
}

// The parts come out as magnitudes with the sign held apart. Errors are returned in the whole
// part, which callers copy into their result.
uint16_t num_exact_frac_split(const BcdWork* value, MixedFraction* out) {
  fraction_clear(out);
  if (uint16_t code = num_work_error_code(value)) {
    out->whole = *value;
    return code;
  }
  if (num_work_is_fraction_form(value)) return split_text(value, out);
  // A plain decimal is refused here; only integers and fraction forms have exact parts.
  if (!num_work_is_integer(value)) return num_work_set_error(&out->whole, ERR_MATH);
  out->whole = *value;
  if (exact_is_negative(value)) {
    out->sign = -1;
    num_work_abs(&out->whole);
  }
  return 0;
}

uint16_t num_exact_frac_parts(const BcdWork* value, FractionParts* out) {
  MixedFraction f;
  uint16_t code = num_exact_frac_split(value, &f);
  out->whole = f.whole;
  out->numerator = f.numerator;
  out->denominator = f.denominator;
  // Both terms take the sign so that whole + numerator/denominator gives the value: minus 1:2:3
  // becomes -1, -2, 3, which is -5/3.
  if (code == 0 && f.sign < 0) {
    num_work_negate(&out->whole);
    num_work_negate(&out->numerator);
  }
  return code;
}

uint16_t num_exact_frac_build(const MixedFraction* in, BcdWork* out) {
  for (const BcdWork* part : {&in->whole, &in->numerator, &in->denominator}) {
    if (uint16_t code = num_work_error_code(part)) {
      *out = *part;
      return code;
    }
  }
  if (exact_is_zero(&in->denominator)) return num_work_set_error(out, ERR_MATH);
  bool negative = in->sign < 0;
  // Without a numerator the result is the signed whole part as an ordinary integer, and the
  // denominator is dropped.
  if (exact_is_zero(&in->numerator)) {
    *out = in->whole;
    return negative ? num_work_negate(out) : 0;
  }
  bool has_whole = !exact_is_zero(&in->whole);
  // A part with exponent e has e + 1 digits. 1:23:45 gives 1 + 0 + 1 + 4 = 6, one less than its 7
  // characters; the -2 takes off the missing digit and separator when there is no whole part.
  int ew = has_whole ? num_work_exponent(&in->whole) : -2;
  int length_m1 = num_work_exponent(&in->denominator) + ew + num_work_exponent(&in->numerator) + 4;
  // Text too long to pack becomes a decimal and still returns 0, so callers needing an exact
  // result test it with exact_fraction_result. 12345:12346 has 11 characters and goes this way.
  if (length_m1 >= kMaxText) {
    BcdWork v = in->numerator;
    uint16_t code = num_work_div(&v, &in->denominator);
    if (code == 0) code = num_work_add(&v, &in->whole);
    // The sign comes last because numerator and whole part are added as magnitudes.
    if (code == 0 && negative) code = num_work_negate(&v);
    *out = v;
    return code;
  }
  char text[3 * 12], part[12];
  text[0] = 0;
  if (has_whole) {
    if (!part_text(&in->whole, part, sizeof part)) return num_work_set_error(out, ERR_MATH);
    num_text_append(part, text, sizeof text);
    num_text_append(":", text, sizeof text);
  }
  if (!part_text(&in->numerator, part, sizeof part)) return num_work_set_error(out, ERR_MATH);
  num_text_append(part, text, sizeof text);
  num_text_append(":", text, sizeof text);
  if (!part_text(&in->denominator, part, sizeof part)) return num_work_set_error(out, ERR_MATH);
  num_text_append(part, text, sizeof text);
  // Parts that are no integers could make the text longer than counted.
  size_t length = std::strlen(text);  // ascii: digits and separators
  if (length > static_cast<size_t>(kMaxText)) return num_work_set_error(out, ERR_MATH);
  // The 0xA nibble marks a fraction and the low nibble holds the length less one: 3:4 gives
  // 0x10A2, its negative 0x60A2.
  uint16_t word = static_cast<uint16_t>((negative ? 0x6000 : 0x1000) + 0xA0 + (length - 1));
  exact_write_digits(out, text, word);
  return 0;
}
