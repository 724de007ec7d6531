#pragma once
// The two behaviours of an angle shown on the figure: the mark (an arc
// between the rays at the crossing, or a square for a right angle, with the
// rays drawn a little beyond it) and its label (the value on the mark's
// bisector, dragged freely and kept at its turn and pixel distance while
// the view zooms). The "Attached Angle" command makes one measurement of
// each and links them.
#include "firmware/geometry/ui/annotations/angle_mark_geometry.h"
#include "firmware/geometry/ui/annotations/attachment.h"

class AttachedAngleSymbol : public AttachmentBehavior {
 public:
  void save_for_undo() override { undo_side = angle_side; }
  void swap_with_undo() override;
  bool text_hook(gmeasurement& m, char* buffer) override;
  bool set_text_hook(gmeasurement& m, const char* text) override;
  bool display_text_hook(gmeasurement& m, char* buffer) override;
  bool draw(gmeasurement& m, GeoDrawContext& view, bool marked, int32_t colour, int32_t alternate) override;
  bool draw_highlight(gmeasurement& m, GeoDrawContext& view, int32_t erase) override;
  // Segments sharing an end: the angle between them.
  void attach(gmeasurement& m) override;
  // The side under the dragged point.
  bool drag(gmeasurement& m, const GeoPoint& from, const GeoPoint& to) override;
  bool hit_box(gmeasurement& m, NumRect* out) override;
  bool keeps_label() override { return true; }
  bool value_text(gmeasurement& m, char* out, size_t capacity) override;
  bool wants_name() override { return false; }
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;

  uint32_t angle_side = 0;
  NumRect mark_box{};
  uint32_t undo_side = 0;

 private:
  gmeasurement* label_of(gmeasurement& m);
};

class AttachedAngleLabel : public AttachmentBehavior {
 public:
  AttachedAngleLabel();
  void save_for_undo() override;
  void swap_with_undo() override;
  bool display_text_hook(gmeasurement& m, char* buffer) override;
  // Not while its mark is selected.
  bool selectable() override;
  bool draw(gmeasurement& m, GeoDrawContext& view, bool marked, int32_t colour, int32_t alternate) override;
  // Moves the label; its turn and pixel distance follow.
  bool drag(gmeasurement& m, const GeoPoint& from, const GeoPoint& to) override;
  bool hit_box(gmeasurement& m, NumRect* out) override;
  bool value_text(gmeasurement& m, char* out, size_t capacity) override;
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;

  BcdWork turn;      // radians from the bisector
  BcdWork distance;  // pixels from the vertex
  BcdWork scale;     // the view's scale at the last drawing
  BcdWork undo_turn, undo_distance;

 private:
  // The geometry of the partner mark (radius 1 without a view).
  bool mark_geometry(const GeoDrawContext* view, AngleMarkGeometry* out);
};

// The object as a measurement, or null for another object.
gmeasurement* geo_as_measurement(gobject* o);
// The mark behaviour of a measurement, or null.
AttachedAngleSymbol* geo_angle_mark_of(gobject* measurement);
