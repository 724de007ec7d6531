#pragma once
// The view of the Geometry screen: a GeoGraph whose contents are the
// document's objects, drawn in layers over an optional background picture
// (fills and underlays, then the objects, points last, then the selection
// marks), and whose fitted window shows all of them. It owns neither the
// object list nor the picture's buffer.
#include <cstdint>

#include "bitmap/bitmap.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"

class gob_list;
class gobject;

// Canvas modes: 16 hides selected objects (points excepted); 18 draws no
// selection marks after the objects and never shifts the picture.
constexpr uint16_t kGeoModeHideSelected = 16;
constexpr uint16_t kGeoModePicture = 18;
// The rendered work area a picture's buffer must hold.
constexpr uint32_t kGeoBackdropBytes = 384u * 192u * 2u;
// Rows the picture moves up while the screen's bottom bar is shown.
constexpr int32_t kGeoBarShift = 14;

class GeometryView : public GeoGraph {
 public:
  virtual gob_list* object_list() = 0;
};

class SimpleGeometryView : public GeometryView {
 public:
  // The GeoGraph defaults, no picture, drawing `objects`.
  explicit SimpleGeometryView(gob_list* objects);

  // The union of the objects' extents (clamped to +-1E5, flat ones widened
  // by the default window's size), or the default window without one.
  void fit_window(GeoRange* x, GeoRange* y) override;
  // Every shown object's selection marks.
  void draw_overlay(GeoDrawContext& canvas) override;
  void draw_backdrop(GeoDrawContext& canvas) override;
  // Every shown object's fills.
  void draw_underlay(GeoDrawContext& canvas) override;
  // The objects but points, then the points, then (not in mode 18) the
  // selection marks.
  void draw_contents(GeoDrawContext& canvas) override;
  // Shares the objects; no picture; the GeoGraph defaults otherwise.
  GeoGraph* clone() const override;
  gob_list* object_list() override { return objects; }

  BitmapDesc backdrop{};
  uint8_t* backdrop_data = nullptr;
  uint32_t backdrop_rendered = 0;
  uint32_t install_value = 0;
  uint16_t backdrop_kind = 0;  // 0 none, 1 or 2 the picture header's kind
  uint32_t header_word = 0;
  uint16_t header_half = 0;
  uint16_t picture_width = 0, picture_height = 0;
  uint16_t header_tail = 0;
  uint8_t picture_fade = 0;
  gob_list* objects;

 private:
  // Whether the canvas's mode hides this object.
  static bool hidden(const GeoDrawContext& canvas, gobject* object);
};

// Installs a picture: kind 1 headers hold the width and height in their
// 16-bit words 4 and 5, kind 2 headers in words 5 and 6; the fade is byte
// 17. No picture is installed (false) when the buffer holds fewer than
// kGeoBackdropBytes, since rendering overwrites it with the work area.
bool geo_view_set_backdrop_kind1(SimpleGeometryView* view, const uint8_t* header, uint8_t* data, uint32_t size,
                                 uint32_t value, int is_rgb565);
bool geo_view_set_backdrop_kind2(SimpleGeometryView* view, const uint8_t* header, uint8_t* data, uint32_t size,
                                 uint32_t value, int is_rgb565);
// The picture centred in the work area; of a taller one its bottom part.
void geo_view_layout_backdrop(SimpleGeometryView* view, int is_rgb565);
// Draws the picture on a white work area once and keeps the result in the
// picture's buffer.
void geo_view_render_backdrop(SimpleGeometryView* view);
