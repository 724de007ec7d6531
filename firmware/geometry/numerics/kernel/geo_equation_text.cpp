/*
 * Turns lines, circles and conics into equation text. A bounded writer does the copying, and a
 * rounding helper splits each number into digits and a sign, so that the sign character can be
 * chosen by its place in the equation. Line and circle texts start from an emptied buffer and use
 * one writer throughout. The conic is built by repeated calls of the term writer, each of which
 * picks up the text already in the buffer; the caller's first marker links those calls.
 */
#include "firmware/geometry/numerics/kernel/geo_equation_text.h"

#include <cstring>

#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr char kNegativeSign[] = "\x87";
constexpr char kPlus[] = "\x89";
constexpr char kMinus[] = "\x99";
constexpr char kSquaresLead[] = "X\xE5\xC2\x89Y\xE5\xC2";  // X² + Y²

// Appends whole characters while they fit (with the terminator); once one
// does not, nothing more is appended.
class TextOut {
 public:
  // With keep set the buffer is read before it is written, so it must already hold text; otherwise
  // writing starts at its first byte.
  TextOut(char* buffer, size_t capacity, bool keep) : buffer_(buffer), capacity_(capacity) {
    if (keep && capacity) {
      // A text kept is calculator text: its whole characters within the
      // buffer's first capacity - 1 bytes.
      const int size = static_cast<int>(capacity);
      length_ = static_cast<size_t>(str_fit_length(buffer, str_length_n(buffer, size), size - 1));
    }
    // A capacity of 0 leaves the buffer untouched, here and in put, where even one byte and its
    // terminator exceed it.
    if (capacity) buffer_[length_] = 0;
  }
  void put(const char* text) {
    for (size_t i = 0; text[i] && !full_;) {
      // A lead byte and its follower are copied together so that a two-byte character is never
      // split; a lead byte right before the terminator counts as one byte, which keeps the loop
      // from running past the end.
      const size_t step = str_is_lead_byte(static_cast<uint8_t>(text[i])) && text[i + 1] ? 2 : 1;
      // With capacity 4 and 2 bytes written, a one-byte character fits (2 + 1 + 1 = 4) and a
      // two-byte one does not. The full mark stops a later, shorter character from slipping in
      // after the gap.
      if (length_ + step + 1 > capacity_) {
        full_ = true;
        break;
      }
      std::memcpy(buffer_ + length_, text + i, step);
      length_ += step;
      buffer_[length_] = 0;
      i += step;
    }
  }
  char* buffer() const { return buffer_; }

 private:
  char* buffer_;
  size_t capacity_;
  size_t length_ = 0;
  bool full_ = false;
};

// The rounded magnitude of v as text; *negative whether v is negative.
struct Magnitude {
  char text[kGeoNumTextSize];
  int negative = 0;
  explicit Magnitude(const BcdWork& v) { geo_num_magnitude_text(text, sizeof text, v, &negative); }
  // Judged on the rounded text, so that a small nonzero value which would print as 0 counts as
  // zero too.
  bool shows_zero() const { return str_compare(text, "0") == 0; }
};
}  // namespace

char* geo_line_equation_text(const GeoLine& l, char* buffer, size_t capacity) {
  TextOut out(buffer, capacity, false);
  // A vertical line has no slope, so this case must leave before the divisions by b: (1, 0, -2)
  // gives X=2.
  if (geo_num_less(geo_num_abs(l.b), kGeoZeroTolerance)) {
    const Magnitude v(geo_num_div(geo_num_neg(l.c), l.a));
    out.put("X=");
    if (v.negative) out.put(kNegativeSign);
    out.put(v.text);
    return out.buffer();
  }
  out.put("Y=");
  // Solving for y divides by -b: 2x - y + 3 = 0 has m = -2 / -1 = 2 and k = -3 / -1 = 3, shown as
  // Y=2X+3.
  const BcdWork m = geo_num_div(geo_num_neg(l.a), l.b);
  const BcdWork k = geo_num_div(geo_num_neg(l.c), l.b);
  const Magnitude km(k);
  if (geo_num_less(geo_num_abs(m), kGeoZeroTolerance)) {
    if (km.negative) out.put(kNegativeSign);
    out.put(km.text);
    return out.buffer();
  }
  // A slope of -1 writes only its sign and a slope of 1 nothing at all, so no digit 1 stands
  // before X.
  if (geo_num_is_zero(geo_num_add(m, kGeoOne))) {
    out.put(kNegativeSign);
  } else if (!geo_num_is_zero(geo_num_sub(m, kGeoOne))) {
    const Magnitude mm(m);
    if (mm.negative) out.put(kNegativeSign);
    out.put(mm.text);
  }
  out.put("X");
  if (geo_num_is_zero(k)) return out.buffer();
  out.put(km.negative ? kMinus : kPlus);
  out.put(km.text);
  return out.buffer();
}

char* geo_circle_equation_text(const GeoLine& circle, char* buffer, size_t capacity) {
  const BcdWork minus_two = geo_num_from_int(-2);
  const BcdWork d = geo_num_mul(minus_two, circle.a);
  const BcdWork e = geo_num_mul(minus_two, circle.b);
  // Expanding (x - x0)² + (y - y0)² = r² gives this constant: centre (1, 2) and radius 3 yield D =
  // -2, E = -4 and F = 5 - 9 = -4.
  const BcdWork f = geo_num_sub(geo_num_add(geo_num_mul(circle.b, circle.b), geo_num_mul(circle.a, circle.a)),
                                geo_num_mul(circle.c, circle.c));
  TextOut out(buffer, capacity, false);
  out.put(kSquaresLead);
  const struct {
    const BcdWork& value;
    const char* variable;
  } terms[] = {{d, "X"}, {e, "Y"}, {f, ""}};
  for (const auto& t : terms) {
    const Magnitude v(t.value);
    if (v.shows_zero()) continue;
    out.put(v.negative ? kMinus : kPlus);
    out.put(v.text);
    out.put(t.variable);
  }
  out.put("=0");
  return out.buffer();
}

char* geo_text_append_term(const BcdWork& v, char* buffer, size_t capacity, const char* variable, uint8_t* first) {
  TextOut out(buffer, capacity, true);
  const Magnitude m(v);
  // Returning before *first is cleared lets the next term that does show take the leading place,
  // without a plus.
  if (m.shows_zero()) return out.buffer();
  if (*first) {
    if (m.negative) out.put(kMinus);
    *first = 0;
  } else {
    out.put(m.negative ? kMinus : kPlus);
  }
  if (!variable || !*variable) {
    out.put(m.text);
  } else {
    if (!geo_num_is_zero(geo_num_sub(geo_num_abs(v), kGeoOne))) out.put(m.text);
    out.put(variable);
  }
  return out.buffer();
}

char* geo_conic_equation_text(const GeoConicShape& shape, char* buffer, size_t capacity) {
  BcdWork c[6];
  geo_conic_shape_coeffs(shape, c);
  // The mixed and linear coefficients are stored as halves, hence the doubling; the order has to
  // match the names below.
  BcdWork terms[6] = {c[kConicA],
                      c[kConicC],
                      geo_num_mul(c[kConicB], kGeoTwo),
                      geo_num_mul(c[kConicD], kGeoTwo),
                      geo_num_mul(c[kConicE], kGeoTwo),
                      c[kConicF]};
  BcdWork a, b;
  geo_conic_semi_axes(shape, &a, &b);
  const BcdWork ab = geo_num_mul(b, a);
  const BcdWork k = geo_num_mul(ab, ab);
  // One common factor leaves the curve unchanged, but a factor near 0 would wipe out all the
  // terms, so they then stay unscaled.
  if (!geo_num_less(geo_num_abs(k), kGeoZeroTolerance))
    for (BcdWork& t : terms) t = geo_num_mul(t, k);
  const char* names[6] = {"x^2", "y^2", "XY", "X", "Y", ""};
  uint8_t first = 1;
  // The buffer must hold a terminated text on entry, an empty one for the equation alone, because
  // each call appends to what it finds.
  for (int i = 0; i < 6; ++i) geo_text_append_term(terms[i], buffer, capacity, names[i], &first);
  TextOut(buffer, capacity, true).put("=0");
  return buffer;
}
