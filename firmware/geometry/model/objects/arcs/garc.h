#pragma once
// An arc of a circle (class tag 1): it runs counter-clockwise about the
// centre object from the start object (the circle's point object) to the
// end object. A semicircle keeps its centre at the midpoint of its ends
// through implied objects it makes itself.
#include "firmware/geometry/model/objects/circles/gbasic_circle.h"

class gsegment;

class garc : public gcircle {
 public:
  // For the reader: every reference null, both values 0.
  garc() = default;
  garc(gobject* centre, gobject* start, gobject* end, int32_t semicircle, int32_t code);
  // Frees a chord that garc::chord made and no document took.
  ~garc() override;

  // The circle's parameter record, six references, a 2-byte bit block and
  // the optional references its bits announce.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 1; }
  int32_t is_defined() const override;
  void mark_from_inputs() override;
  void mark_inputs() override;
  void unmark_inputs() override;
  void detach() override;
  void unmark_implied_relations() override;
  gobject* duplicate(gob_list* list) override;
  void add_implied_relations(GeometryDocument* doc) override;
  bool same_definition(gobject* other) override;
  // Halfway between the circle's centre and the arc's middle point.
  GeoPoint centre() const override;
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  // Hit where the outline crosses the pick rectangle within 0 < t < 1.
  gobject* hit_test(const NumRect& pick) override;
  void select_parts() override;
  // Handles at a third and two thirds of the arc.
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  // The filled sector.
  void draw_extras(GeoDrawContext& view) override;
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  bool is_defining_point(gobject* object) override { return object && (object == on_object || object == end_object); }
  void clear_link() override;
  GeoPoint point_at(const BcdWork& t) const override;
  // t outside [0, 1] for points of the circle beyond the arc's ends.
  GeoPoint nearest_point(const GeoPoint& q, BcdWork* t) const override;
  virtual garc* clone_arc_on_points(gobject* start, gobject* end, gobject* centre) const;

  // ---- arc arithmetic -----------------------------------------------------------------
  static void sweep_angle(const garc& arc, BcdWork* out);
  static void arc_length(const garc& arc, BcdWork* out);
  // Between the arc and its chord; 0 for radius 0.
  static void segment_area(const garc& arc, BcdWork* out);
  static void middle_point(const garc& arc, GeoPoint* out);
  // The chord segment, made on first use (owned by the arc, not added to
  // any document); null when memory runs out.
  static gsegment* chord(garc& arc);
  // Vertices to draw: one every 5 degrees (fine) or 10; 2 when the ends meet.
  static int32_t point_count(const garc& arc, int32_t fine);
  // n points from start to end (end to start into the array when
  // backwards); answers n, 0 when n < 2.
  static int32_t arc_points(const garc& arc, GeoPoint* points, int32_t n, int32_t backwards);
  // The circle parameter of the arc point at t.
  static void to_circle_parameter(const garc& arc, const BcdWork& t, BcdWork* u);
  // The arc parameter of the circle parameter *u (not clamped).
  static void to_arc_parameter(const garc& arc, BcdWork* u);

  gobject* end_object = nullptr;
  gobject* end_incidence = nullptr;
  gobject* chord_segment = nullptr;
  int32_t semicircle = 0;
  int32_t arc_code = 0;
  gobject* midpoint_relation = nullptr;
  gobject* hidden_end = nullptr;
  gobject* end_tie = nullptr;
  gobject* end_segment = nullptr;

 private:
  bool owns_chord_ = false;
};

// The arc's angles: *a1 <= *a2 with a2 - a1 in [0, 2 pi) the
// counter-clockwise sweep (a1 lowered by 2 pi when the start angle is
// larger).
void geo_angle_arc_span(const garc& arc, BcdWork* a1, BcdWork* a2);
