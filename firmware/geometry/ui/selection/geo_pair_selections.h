#pragma once
// The selections of two objects: distances, the angle of two lines and
// the relations a pair can be given or tested for (tangency, incidence,
// concentricity, congruence, a transform's angle or factor). The selector
// orders the pair: the point first, the line before the circle or conic,
// of two lines or circles the smaller class tag first.
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"

class gcentral_transform;

class TwoEntityGeometrySelection : public GeometrySelection {
 public:
  TwoEntityGeometrySelection(gobject* a = nullptr, gobject* b = nullptr) {
    object_a = a;
    object_b = b;
  }
  void on_kind_changed() override;
  uint16_t remembered_kind() override;
  gobject* entity(int32_t index) const override;
  bool entity_marked() override;
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  // Whether entity `index` may be an object of this class tag.
  virtual bool takes(int32_t index, int32_t tag) const = 0;

 protected:
  bool both_defined() const;
  // A typed distance (0 without a text); false after its box.
  bool typed_distance(const char* text, bool negative_allowed, uint8_t* error, BcdWork* v);
};

// A point and a line, ray, segment, vector or circle.
class PointAndLinearGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindLength; }
  gobject* create_object(uint8_t* error, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuPointAndLinear; }
  gobject* add_animation(GeometryDocument* doc) override;
  bool takes(int32_t index, int32_t tag) const override;
};

// A line family object and a circle or arc.
class LineAndCircleGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindLength; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t menu_code() const override { return kMenuLineAndCircle; }
  bool takes(int32_t index, int32_t tag) const override;
};

// Two circles or arcs.
class CircleAndCircleGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindLength; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t menu_code() const override { return kMenuCircleAndCircle; }
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  bool takes(int32_t index, int32_t tag) const override;

  uint8_t both_circles = 0;
};

// Two of lines, rays, segments and vectors.
class LineAndLineGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindLength || kind == kKindAngle || kind == kKindOtherAngle; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t menu_code() const override { return kMenuLineAndLine; }
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  bool takes(int32_t index, int32_t tag) const override;

  uint8_t acute_only = 0;
  uint8_t folded = 0;

 protected:
  // Sets `folded` for the present figure: which of the two angles a typed
  // value means.
  virtual void refresh_fold();
};

// Two segments: their angle at a common end, and congruence.
class SegmentAndSegmentGeometrySelection : public LineAndLineGeometrySelection {
 public:
  using LineAndLineGeometrySelection::LineAndLineGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  bool exists(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuSegmentAndSegment; }
  bool takes(int32_t, int32_t tag) const override { return tag == 10; }

  // The end both segments share (the first segment's start tried first)
  // and the other ends; false without one.
  bool common_vertex(gobject** v, gobject** a, gobject** b) const;

 protected:
  void refresh_fold() override;
};

// Two points: their distance, and the transform that maps one onto the
// other.
class PointAndPointGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindLength; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  int32_t menu_code() const override { return kMenuPointAndPoint; }
  bool apply_kind_action(GeoEditorState* editor) override;
  bool takes(int32_t, int32_t tag) const override { return tag == 7; }
};

// A line family object and an ellipse or conic.
class LineAndConicGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value_text(SelectionText* out, int32_t kind) override;
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t menu_code() const override { return kMenuLineAndConic; }
  bool takes(int32_t index, int32_t tag) const override;
};

// A point and an ellipse, conic, function graph or point plot.
class PointAndCurveGeometrySelection : public TwoEntityGeometrySelection {
 public:
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  void value_text(SelectionText* out, int32_t kind) override;
  gobject* create_object(uint8_t* error, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuPointAndCurve; }
  gobject* add_animation(GeometryDocument* doc) override;
  bool takes(int32_t index, int32_t tag) const override;
};

// 1 when the angle from the second line's normal to the first's is the
// one an angle relation made on the pair now would hold, 0 when it holds
// its negative (the relation's orientation flags).
int32_t geo_angle_sense(const gobject* l1, const gobject* l2);

// Whether two segments share an end point (the first's start tried first):
// then *v is that end and *a, *b the other ends of the first and second.
bool segments_meet(const gobject* s1, const gobject* s2, gobject** v, gobject** a, gobject** b);

// The transform whose image relations map point p onto point q: among the
// relations attached to p, the image relation whose twin's object is q
// gives it. Null without one.
gobject* geo_find_image_transform(gobject* p, gobject* q);
