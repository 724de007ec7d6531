// The label of a text, expression or measurement: its display text beside
// the anchor, the world box it covers, and in expression entry the "@name"
// tags that say how to refer to its value.

#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/ui/annotations/gannotation.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr int kPrintPlain = 16;
constexpr int kPrintReverse = 17;   // plus the reverse bit
constexpr int kPrintInverted = 18;  // plus the inverted-foreground bit
constexpr int32_t kTextHeight = 13;

bool meets_window(const GeoDrawContext& view, const CPRect& box) {
  return box.left <= view.window_right && box.top <= view.window_bottom && box.bottom >= view.window_top &&
         box.right >= view.window_left;
}

// "@" and the name, then the suffix letter (0 for none); out holds
// kGeoNameSize + 2 bytes.
void ref_tag(char* out, const char* name, char suffix) {
  out[0] = '@';
  const int n = 1 + str_copy_text(out + 1, static_cast<int>(kGeoNameSize), name);
  if (suffix) {
    out[n] = suffix;
    out[n + 1] = 0;
  }
}
}  // namespace

void gannotation::draw_text_at(GeoDrawContext& view, const char* text, const GeoPoint& anchor, int mode,
                               int32_t colour) {
  const GeoPixel at = geo_view_to_near_pixel(view, anchor);
  const int32_t w = geo_label_width(text);
  const CPRect box{at.x + 1, at.y - kTextHeight, at.x + 1 + w, at.y};
  if (meets_window(view, box)) geo_draw_text(text, box, mode, colour);
  const GeoPoint p = geo_view_from_pixel(view, {at.x + 1, at.y - 17});
  const GeoPoint q = geo_view_from_pixel(view, {at.x + w - 3, at.y + 1});
  label_box_ = geo_rect_from_points(p, q);
}

void gannotation::draw_label(GeoDrawContext& view, bool marked, int32_t colour, int32_t alternate) {
  update_display_text(view);
  const char* text = display_text();
  if (pinned) set_anchor(geo_view_from_pixel(view, {pinned_x, pinned_y}));
  const int mode = marked ? (alternate ? kPrintReverse : kPrintInverted) : kPrintPlain;
  draw_text_at(view, text, point(), mode, colour);
  if (view.mode == kGeoViewExprEntry) {
    const int32_t tags = reference_tags();
    if (tags) draw_reference_tags(view, tags);
  }
}

void gannotation::draw_reference_tags(GeoDrawContext& view, int32_t count) {
  const GeoPixel t0 = geo_view_to_near_pixel(view, {label_box_.left, label_box_.top});
  char tag[kGeoNameSize + 3];
  if (count == 1) {
    ref_tag(tag, name, 0);
    const int32_t t = geo_label_width(tag);
    geo_draw_text(tag, {t0.x - t, t0.y + 4, t0.x, t0.y + 17}, kPrintInverted, 0);
    return;
  }
  ref_tag(tag, name, 'X');
  const int32_t t = geo_label_width(tag);
  geo_draw_text(tag, {t0.x - 2 * t - 2, t0.y + 4, t0.x - t - 2, t0.y + 17}, kPrintInverted, 0);
  ref_tag(tag, name, 'Y');
  geo_draw_text(tag, {t0.x - t, t0.y + 4, t0.x, t0.y + 17}, kPrintInverted, 0);
}
