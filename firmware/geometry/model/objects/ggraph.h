#pragma once
// A curve of a Geometry document drawn by the graph engine (class tag 16;
// documents hold its kinds, gfunction 17 and gpointplot 18). It owns its
// GeoGraph, the graph kept for undo and a pixel path cache of its last
// trace: a draw at the canvas's unchanged scales and origin replays the
// cache instead of tracing again. Undo swaps the two graphs.
#include "firmware/geometry/model/objects/gcurve.h"
#include "firmware/geometry/numerics/graph/geo_graph.h"
#include "firmware/geometry/numerics/graph/pixel_path_cache.h"

class ggraph : public gcurve {
 public:
  // Flag words 0x0009, 0x9044, 0x0C04 (visible, width 1, colour 0); no
  // graph, an empty cache.
  ggraph();
  // Deletes the graph, and the saved one when it is another.
  ~ggraph() override;

  int32_t class_tag() const override { return 16; }
  int32_t ce_type() const override { return 13; }
  // The saved graph becomes the current one (an older saved one deleted),
  // then the flag words and name are saved.
  void save_for_undo() override;
  // Graphs, flag words 1 and 2 and the name exchanged with their saved
  // copies; moved; the cache rewound. Answers 0.
  int32_t swap_saved_state() override;
  // The linked copy, or a new object of this class with a clone of the
  // graph and these flag words, appended to the list and linked.
  gobject* duplicate(gob_list* list) override;
  // False while constraints hold it; else true (and a null construction in
  // *out when asked for one; null when memory is short).
  bool free_construction(construction** out, bool create) override;
  // The traced curve's drawable extent; false without one.
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& canvas, int32_t highlighted) override;
  // This object when its graph passes through the rectangle.
  gobject* hit_test(const NumRect& r) override;
  // Boxes at five points of the parameter range: the 6-pixel ones when
  // mode is nonzero, else the 9-pixel selection boxes.
  void draw_highlight(GeoDrawContext& canvas, int32_t mode) override;
  GeoPoint point_at(const BcdWork& t) const override;
  // p itself when it is the curve point at *t (within 1E-10); else the
  // nearest curve point, *t its parameter.
  GeoPoint nearest_point(const GeoPoint& p, BcdWork* t) const override;
  GeoPoint nearest_point(const GeoPoint& p) override;
  GeoLine tangent_line(const GeoPoint& p, BcdWork* t) override;
  gcurve* new_instance() const override;

  // Whether the cache may be replayed on this canvas; the canvas's scales
  // and origin are stored either way.
  bool cache_matches_view(const GeoDrawContext& canvas);
  // The graph becomes g (the old one deleted unless it is the saved one);
  // the cache is rewound.
  void replace_graph(GeoGraph* g);

  GeoGraph* saved_graph = nullptr;
  PixelPathCache cache;
  uint8_t force_redraw = 0;
  BcdWork cached_scale, cached_scale2;
  GeoPoint cached_origin;
  GeoGraph* graph = nullptr;
};
