/*
 * Splits a typed pair at its first one-byte comma and evaluates the two parts, x before y. Both go
 * through the same helper, which shows the box for an error and moves the error's position back
 * into the whole text; y is not evaluated once x has failed, so one refusal brings one box.
 */
#include "firmware/geometry/ui/selection/geo_point_text.h"

#include <cstring>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
// Index of the first one-byte ',' (the second byte of a two-byte
// character is data), or -1.
int comma_at(const char* text) {
  for (int i = 0; text[i]; ++i) {
    if (str_is_lead_byte(static_cast<uint8_t>(text[i]))) {
      // Skipping a second byte here would step over the terminator and read past the text.
      if (!text[i + 1]) break;
      ++i;
    } else if (text[i] == ',') {
      return i;
    }
  }
  return -1;
}

// The value of a part; false after the box of its error.
bool part_value(const char* part, int offset, BcdWork* out) {
  *out = geo_eval_input(part);
  const uint16_t code = geo_num_note_error(*out);
  if (code == 0) return true;
  // The evaluator sees only the part: in "1,2" y starts at offset 2, so position 1 in it becomes
  // 3.
  geo_selection_error_pos = geo_input_error_pos + offset;
  geo_error_box(code);
  return false;
}
}  // namespace

bool geo_parse_point_text(const char* text, GeoPoint* out) {
  if (!text) text = "";
  const int comma = comma_at(text);
  if (comma < 0 || comma > kGeoPointTextPartMax) {
    geo_selection_error_pos = comma < 0 ? str_length(text) : 0;
    geo_error_box(ERR_SYNTAX);
    return false;
  }
  char first[kGeoPointTextPartMax + 1];
  std::memcpy(first, text, static_cast<size_t>(comma));
  first[comma] = '\0';
  BcdWork x, y;
  if (!part_value(first, 0, &x) || !part_value(text + comma + 1, comma + 1, &y)) return false;
  *out = {x, y};
  return true;
}
