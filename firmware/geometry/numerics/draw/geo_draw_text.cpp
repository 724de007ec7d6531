/*
 * Turns token texts into display text and prints it beside points of the view. For a point's name,
 * the point's place in the view picks a placement code, the text is measured and a box built
 * around the point's pixel, and the text is printed at the top left of that box if it meets the
 * window. Measuring and printing expand the text through the same helper, so the box width belongs
 * to the characters drawn. No state is kept between calls.
 */
#include "firmware/geometry/numerics/draw/geo_draw_text.h"

#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"

namespace {

constexpr int kExpandedSize = 64;  // 63 bytes and the terminator
constexpr int kMediumFont = 0x200;
constexpr int kLabelHeight = 13;

// The display text of a token text; a name that would not fit is left out
// with everything after it.
void expand(const char* text, char (&out)[kExpandedSize]) {
  out[0] = 0;
  input_tokens_to_text_n(out, text, kExpandedSize);
}

BcdWork midway(const BcdWork& a, const BcdWork& b) { return geo_num_mul(geo_num_add(a, b), kGeoHalf); }

// w1 * a + w2 * b.
BcdWork weighted(const BcdWork& w1, const BcdWork& a, const BcdWork& w2, const BcdWork& b) {
  return geo_num_add(geo_num_mul(w1, a), geo_num_mul(w2, b));
}

}  // namespace

void geo_draw_text(const char* text, const CPRect& position, int mode, int colour) {
  // The casts keep the low 16 bits of the position, so a left of 65535 is taken as -1.
  int32_t x = static_cast<int16_t>(position.left);
  const int32_t y = static_cast<int16_t>(position.top);
  // The unsigned comparison rejects negative rows too, since -1 becomes 4294967295.
  if (static_cast<uint32_t>(y) > 187) return;
  char shown[kExpandedSize];
  expand(text, shown);
  const char* p = shown;
  // Characters are dropped whole: with x -10 and widths of 6, x goes to -4 and then 2, and
  // printing begins with the third character at 2.
  while (x < 0 && *p) {
    // A lead byte right before the terminator counts as a single byte, so p cannot step over the
    // end.
    const bool pair = str_is_lead_byte(static_cast<uint8_t>(p[0])) && p[1];
    const unsigned code =
        pair ? static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]) : static_cast<uint8_t>(p[0]);
    int width = 0;
    font_glyph_medium(code, &width);
    x += width;
    p += pair ? 2 : 1;
  }
  font_print_medium_at(0, x, y, p, colour, 7, 0, 0, mode, nullptr);
}

int32_t geo_label_width(const char* text) {
  char shown[kExpandedSize];
  expand(text, shown);
  return font_string_width(shown, kMediumFont);
}

CPRect geo_draw_label(const GeoDrawContext& c, const char* text, const GeoPoint& p, int code, int32_t gap) {
  // In 64 bits: a saturated pixel position plus the gap stays exact.
  const int64_t w = geo_label_width(text), half = w / 2, d = gap;
  const GeoPixel px = geo_view_to_pixel(c, p);
  const int64_t x = px.x, y = px.y;
  if (code == 8) code = geo_label_code_auto(c, p);
  // Left, top, right, bottom; the gap applies on the right and vertically.
  int64_t l = 0, t = 0, r = 0, b = 0;
  switch (code) {
    case 0:  // above
      // With w 20, gap 1 and the point at (100, 50) the box is 90, 35, 110, 48: centred, 13 high.
      l = x - half, t = y - d - 14, r = l + w, b = y - d - 1;
      break;
    case 1:  // right
      l = x + d + 1, t = y - 6, r = l + w, b = y + 7;
      break;
    case 2:  // below
      l = x - half, t = y + d + 1, r = l + w, b = t + kLabelHeight;
      break;
    case 3:  // left
      l = x - w, t = y - 6, r = x, b = y + 7;
      break;
    case 4:  // above left
      l = x - w, t = y - d - kLabelHeight, r = x, b = y - d;
      break;
    case 5:  // above right
      l = x + d + 1, t = y - d - kLabelHeight, r = l + w, b = y - d;
      break;
    case 6:  // below left
      l = x - w, t = y + d + 1, r = x, b = t + kLabelHeight;
      break;
    case 7:  // below right
      l = x + d + 1, t = y + d + 1, r = l + w, b = t + kLabelHeight;
      break;
    default:
      break;
  }
  return {clamp32(l), clamp32(t), clamp32(r), clamp32(b)};
}

int geo_label_code_auto(const GeoDrawContext& c, const GeoPoint& p) {
  const NumRect& v = c.view;
  const BcdWork mid = midway(v.bottom, v.top);
  const BcdWork q1 = weighted(kGeoThreeQuarters, v.left, kGeoQuarter, v.right);
  const BcdWork q3 = weighted(kGeoQuarter, v.left, kGeoThreeQuarters, v.right);
  // A label goes towards the larger free side. In a view from 0 to 8, q1 is 2 and q3 is 6: x 1
  // puts the text to the right, x 7 to the left, and x 2 to 6 centres it.
  if (geo_num_less(p.y, mid)) {
    if (geo_num_less(p.x, q1)) return 5;
    return geo_num_less(q3, p.x) ? 4 : 0;
  }
  if (geo_num_less(p.x, q1)) return 7;
  return geo_num_less(q3, p.x) ? 6 : 2;
}

int geo_label_code_for_direction(const BcdWork& angle) {
  static const int kCodes[8] = {1, 5, 0, 4, 3, 6, 2, 7};
  // The index counts steps of pi/4: an angle of pi/2 gives 2, whose code 0 is above. The remainder
  // folds a result of 8, nearly a full turn, back to 0, which is right.
  const int32_t n = geo_num_to_int(geo_num_div(angle, geo_num_div(kGeoHalfPi, kGeoTwo)));
  const int32_t r = n % 8;
  return r < 0 ? 0 : kCodes[r];
}

int geo_label_code_for_point(const GeoDrawContext& c, const GeoPoint& p) {
  const NumRect& v = c.view;
  const bool low = geo_num_less(p.y, midway(v.top, v.bottom));
  // A point exactly on a middle line counts as right or upper, because both comparisons are
  // strict.
  if (geo_num_less(p.x, midway(v.left, v.right))) return low ? 6 : 4;
  return low ? 7 : 5;
}

void geo_draw_point_label(const GeoDrawContext& c, const GeoPoint& p, const char* text, int colour) {
  const CPRect box = geo_draw_label(c, text, p, geo_label_code_for_point(c, p), 1);
  // The window edges are inclusive, so a box that only touches one is still drawn.
  if (box.left <= c.window_right && box.top <= c.window_bottom && box.bottom >= c.window_top &&
      box.right >= c.window_left)
    geo_draw_text(text, box, 17, colour);
}
