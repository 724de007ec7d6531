#pragma once
// The straight objects between two points: the segment (tag 10), the
// vector (tag 13, drawn with an arrow head) and the ray (tag 11, from its
// first point through its second). Each keeps its carrier line as a line
// block, its two points, and the two incidences that tie the points to it.
#include "firmware/geometry/model/objects/lines/gline.h"

class gsegment : public gline {
 public:
  // For the reader: no points, no incidences, group 0.
  gsegment() = default;
  // On the line through the points (normal (1, 0) when they coincide).
  gsegment(gobject* from, gobject* to);

  // The line record, four references, the group as u16.
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return 10; }
  int32_t is_defined() const override;
  void mark_from_inputs() override;
  void mark_inputs() override;
  void unmark_inputs() override;
  void detach() override;
  void unmark_implied_relations() override;
  gobject* duplicate(gob_list* list) override;
  // The two incidences (point, this), weight 1, added to the document.
  void add_implied_relations(GeometryDocument* doc) override;
  // Same class and the same two points in either order.
  bool same_definition(gobject* other) override;
  // end - start.
  GeoPoint vector() const override;
  void make_image(GeometryDocument* doc, gobject* transform, gobject* excluded, int32_t label, int32_t line,
                  int32_t fill) override;
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  gobject* hit_test(const NumRect& pick) override;
  void select_parts() override;
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  bool is_defining_point(gobject* object) override { return object && (object == start || object == end); }
  void clear_link() override;
  // (1 - t) start + t end.
  GeoPoint point_at(const BcdWork& t) const override;
  // The foot on the carrier line; *t along start -> end, unlimited (0 for
  // a segment shorter than 1E-5).
  GeoPoint nearest_point(const GeoPoint& q, BcdWork* t) const override;
  void save_params_for_undo() override;
  void swap_params_with_undo() override;
  // The midpoint.
  GeoPoint base_point() const override;
  gobject* segment_start() const override { return start; }
  gobject* segment_end() const override { return end; }
  int32_t congruence_group() const override { return group; }
  void set_congruence_group(int32_t n) override { group = n; }
  void set_congruence_mark(uint8_t on) override { congruence_mark = on; }
  // The tick marks of the congruence group about the midpoint (drawn
  // under the segment by gobject::draw_marks).
  void draw_ticks(const GeoDrawContext& view) const;
  // A new object of this class between a and b (null when memory runs out).
  virtual gsegment* clone_between(gobject* a, gobject* b) const;

  // This segment's start when the other one has it, else its end when the
  // other has that; null otherwise.
  gobject* common_end(const gsegment* other) const;

  int32_t group = 0;  // congruence group: the number of tick marks
  int32_t saved_group = 0;
  uint8_t congruence_mark = 0;  // set while the congruence is shown; not stored
  gobject* start = nullptr;
  gobject* end = nullptr;
  gobject* start_incidence = nullptr;
  gobject* end_incidence = nullptr;

 protected:
  bool points_defined() const;
  // The shaft between the points, with its label; false when nothing is
  // drawn.
  bool draw_shaft(GeoDrawContext& view, int32_t alternate);
};

class gvector : public gsegment {
 public:
  gvector() = default;
  // Label shown.
  gvector(gobject* from, gobject* to);
  int32_t class_tag() const override { return 13; }
  // Same class and the same points in the same order.
  bool same_definition(gobject* other) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  gsegment* clone_between(gobject* a, gobject* b) const override;
};

class gsemi_infinite_line : public gsegment {
 public:
  gsemi_infinite_line() = default;
  // Label shown.
  gsemi_infinite_line(gobject* from, gobject* to);
  int32_t class_tag() const override { return 11; }
  bool same_definition(gobject* other) override;
  bool bounding_rect(NumRect*, const GeoDrawContext&) override { return false; }
  void draw(GeoDrawContext& view, int32_t alternate) override;
  // Hit only where the pick rectangle's centre lies ahead of the start.
  gobject* hit_test(const NumRect& pick) override;
  char* name_text(char* buffer) const override;
  char* snap_text(char* buffer) const override;
  gsegment* clone_between(gobject* a, gobject* b) const override;
};
