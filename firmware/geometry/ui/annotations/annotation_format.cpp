/*
 * Formats geometry values with the calculator's own result formatter. That formatter takes its
 * display settings from the global SETUP record, so a GeoFormatScope must be alive while either
 * format function runs; the functions ask the scope itself only about rounding. Nested scopes must
 * end in reverse order, or an outer format would be put back too late.
 */
#include "firmware/geometry/ui/annotations/annotation_format.h"

#include <cstring>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/annotation_text.h"
#include "firmware/number/setup/setup_bytes.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kNorm2 = 0x10;
constexpr uint8_t kSci = 0x30;

uint8_t display_byte(int32_t kind, int32_t digits) {
  switch (kind) {
    case 0:
      return static_cast<uint8_t>(digits * 16);
    case 2:
      // Three digits give 0x33.
      return static_cast<uint8_t>(kSci + digits);
    default:
      return kNorm2;
  }
}

// The formatter's text cut into the caller's buffer.
void take(const char* text, char* out, size_t capacity) {
  // A capacity of 0 would wrap round to a huge limit in the subtraction.
  if (capacity) annotation_text_copy(out, text, capacity - 1);
}
}  // namespace

GeoFormatScope::GeoFormatScope(int32_t kind, int32_t digits)
    : kind_(kind),
      digits_(digits),
      display_(g_setup_record[SETUP_DISPLAY_FORMAT]),
      complex_(g_setup_record[SETUP_COMPLEX]) {
  // The initialisers above have already saved both bytes; overwriting them any earlier would lose
  // the user's settings.
  g_setup_record[SETUP_DISPLAY_FORMAT] = display_byte(kind, digits);
  g_setup_record[SETUP_COMPLEX] = 0;
}

GeoFormatScope::~GeoFormatScope() {
  g_setup_record[SETUP_DISPLAY_FORMAT] = display_;
  g_setup_record[SETUP_COMPLEX] = complex_;
}

bool geo_format_number(const GeoFormatScope& scope, const BcdWork& value, char* out, size_t capacity) {
  BcdWork x = value;
  // The zero test has a tolerance, so a residue such as 3E-12 becomes a true 0 here instead of
  // being printed as a tiny power of ten.
  if (geo_num_kind(x) == kGeoFinite && geo_num_is_zero(x)) x = geo_num_zero();
  if (geo_num_kind(x) != kGeoFinite) {
    char text[kGeoNumTextSize];
    geo_num_to_text_short(text, sizeof text, x);
    take(text, out, capacity);
    return false;
  }
  BcdReal real;
  num_from_work(&x, &real);
  if (scope.rounds()) {
    BcdReal rounded;
    num_round_setting(&real, static_cast<int16_t>(scope.digits()), &rounded);
    real = rounded;
  }
  CalcValue v{};
  // The real fills only the front of the value; the rest stays zero from the initialiser.
  std::memcpy(v.b, real.bytes, sizeof real.bytes);
  char text[kFmtTextSize];
  fmt_value_default(&v, text);
  take(text, out, capacity);
  return !val_is_error(v.b);
}

bool geo_format_value(const GeoFormatScope& scope, const CalcValue& value, char* out, size_t capacity) {
  CalcValue v = value;
  const bool error = val_is_error(v.b) || val_kind(v.b) != ValKind::Scalar || (v.b[0] & 0x80);
  if (error) {
    // The old contents are wiped so that only the error byte and its code reach the formatter,
    // which then writes the error's text.
    std::memset(v.b, 0, sizeof v.b);
    v.b[0] = kValErrorByte;
    v.b[1] = static_cast<uint8_t>(ERR_MUST_BE_REAL);
  } else if (scope.rounds() && fmt_form_kind(&v) < 2) {
    // A fraction is left out, since rounding to places would lose its form.
    CalcValue r{};
    val_round_setting(&v, &r, scope.digits());
    v = r;
  }
  char text[kFmtTextSize];
  fmt_value_default(&v, text);
  take(text, out, capacity);
  return !val_is_error(v.b);
}
