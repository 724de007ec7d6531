// The texts a graph writes beside its axes and its marker, and where the
// value labels go.
#include <algorithm>
#include <cstring>

#include "firmware/geometry/numerics/draw/geo_draw_text.h"
#include "firmware/geometry/numerics/graph/geo_graph_paint.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {

constexpr char kExponentMark = 0x0F;
constexpr char kPlusSign = static_cast<char>(0x89);
constexpr int kLabelMode = 17;

// The texts are number texts: calculator text (an infinity is a two-byte
// character). Removes the one-byte character at i.
void remove_at(char* text, size_t i) {
  std::memmove(text + i, text + i + 1, static_cast<size_t>(str_length(text + i)));
}

bool inside(const GeoDrawContext& c, const CPRect& b) {
  return b.left >= c.window_left && b.right <= c.window_right && b.top >= c.window_top && b.bottom <= c.window_bottom;
}

// The value's text and its width; the anchor in pixels.
struct ValueLabel {
  char text[kGeoNumTextSize];
  int32_t w;
  GeoPixel at;
};

ValueLabel value_label(const GeoDrawContext& canvas, const BcdWork& value, const GeoPoint& anchor) {
  ValueLabel l;
  geo_graph_value_text(l.text, value, 4);
  l.w = geo_label_width(l.text);
  // An anchor far off screen (a huge view window) is held well inside the
  // int range, so the label's box arithmetic cannot overflow; such a label
  // is outside the window and not drawn either way.
  l.at = geo_view_to_near_pixel(canvas, anchor);
  return l;
}

CPRect draw_if_inside(const GeoDrawContext& canvas, const ValueLabel& l, const CPRect& box) {
  if (inside(canvas, box)) geo_draw_text(l.text, box, kLabelMode, 0);
  return box;
}

// Appends the whole characters of text that fit, with the terminator, in
// the buffer of `capacity` bytes.
void append(char* buffer, size_t capacity, const char* text) {
  const int have = str_length_n(buffer, static_cast<int>(capacity));
  const int room = static_cast<int>(capacity) - 1 - have;
  if (room <= 0) return;
  const int add = str_fit_length(text, str_length(text), room);
  std::memcpy(buffer + have, text, static_cast<size_t>(add));
  buffer[have + add] = 0;
}

// Appends the value in the short format, rounded when finite.
void append_number(char* buffer, size_t capacity, const BcdWork& x, int32_t digits) {
  char text[kGeoNumTextSize];
  const BcdWork shown = geo_num_kind(x) == kGeoFinite ? geo_num_round_digits(x, digits) : x;
  geo_num_to_text_short(text, sizeof text, shown);
  append(buffer, capacity, text);
}

}  // namespace

char* geo_graph_value_text(char* buffer, const BcdWork& value, int32_t digits) {
  const BcdWork shown = geo_num_kind(value) == kGeoFinite ? geo_num_round_digits(value, digits) : value;
  geo_num_to_text_short(buffer, kGeoNumTextSize, shown);
  geo_label_tidy(buffer);
  return buffer;
}

void geo_label_tidy(char* text) {
  const char* mark = str_find_char(text, static_cast<uint8_t>(kExponentMark));
  if (!mark) return;
  const size_t at = static_cast<size_t>(mark - text);
  if (at > 0 && text[at - 1] == '.') remove_at(text, at - 1);
  size_t n = static_cast<size_t>(str_length(text));
  if (n >= 3 && text[n - 3] == kPlusSign) remove_at(text, n - 3);
  n = static_cast<size_t>(str_length(text));
  if (n >= 2 && text[n - 2] == '0') remove_at(text, n - 2);
}

CPRect geo_graph_label_y_tick(GeoDrawContext& canvas, const BcdWork& value, const BcdWork& anchor_x) {
  const ValueLabel l = value_label(canvas, value, {anchor_x, value});
  return draw_if_inside(canvas, l, {l.at.x - l.w, l.at.y - 6, l.at.x, l.at.y + 7});
}

CPRect geo_graph_label_x_tick(GeoDrawContext& canvas, const BcdWork& value, const BcdWork& anchor_y) {
  const ValueLabel l = value_label(canvas, value, {value, anchor_y});
  const int32_t left = l.at.x - l.w / 2;
  return draw_if_inside(canvas, l, {left, l.at.y + 2, left + l.w, l.at.y + 15});
}

char* geo_graph_marker_text(const GeoGraph* graph, char* buffer) {
  buffer[0] = 0;
  append(buffer, kGeoMarkerTextSize, "(");
  append_number(buffer, kGeoMarkerTextSize, graph->marker_point.x, 3);
  append(buffer, kGeoMarkerTextSize, ",");
  append_number(buffer, kGeoMarkerTextSize, graph->marker_point.y, 3);
  append(buffer, kGeoMarkerTextSize, ")");
  return buffer;
}

char* geo_graph_line_text(const BcdWork& a, const BcdWork& b, const BcdWork& c, char* buffer) {
  BcdWork k[3] = {a, b, c};
  for (BcdWork& v : k)
    if (geo_num_less(geo_num_abs(v), kGeoLineTextFloor)) v = geo_num_zero();
  const BcdWork zero = geo_num_zero();
  buffer[0] = 0;
  append_number(buffer, kGeoMarkerTextSize, k[0], 4);
  append(buffer, kGeoMarkerTextSize, "X");
  if (geo_num_less(zero, k[1])) append(buffer, kGeoMarkerTextSize, "+");
  append_number(buffer, kGeoMarkerTextSize, k[1], 4);
  append(buffer, kGeoMarkerTextSize, "Y");
  if (geo_num_less(zero, k[2])) append(buffer, kGeoMarkerTextSize, "+");
  append_number(buffer, kGeoMarkerTextSize, k[2], 4);
  return buffer;
}

CPRect geo_marker_label_box(int32_t code, int32_t px_in, int32_t py_in, int32_t w_in) {
  // Held like every far pixel, and the width to the screen's: no sum below
  // can overflow.
  const GeoPixel at = geo_pixel_held({px_in, py_in});
  const int32_t px = at.x, py = at.y, w = std::clamp(w_in, 0, kGeoFarPixel);
  const int32_t h = w / 2;
  switch (code) {
    case 0:
      return {px - h, py - 17, px - h + w, py - 4};
    case 1:
      return {px + 4, py - 6, px + 4 + w, py + 7};
    case 2:
      return {px - h, py + 4, px - h + w, py + 17};
    case 3:
      return {px - w, py - 6, px, py + 7};
    case 4:
      return {px - w, py - 16, px, py - 3};
    case 5:
      return {px + 4, py - 16, px + 4 + w, py - 3};
    case 6:
      return {px - w, py + 4, px, py + 17};
    default:
      return {px + 4, py + 4, px + 4 + w, py + 17};
  }
}
