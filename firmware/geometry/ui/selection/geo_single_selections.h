#pragma once
// The selections of one point, line, ray, segment, vector, circle, arc or
// ellipse: what each measures, how it writes the value and how a typed
// value is imposed on the figure. The object is entity 0 (object_a).
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"

// One object: entity 0, its selection mark, its reference in the record.
// Every class below opens on the kind last set on one of its class.
class SingleEntityGeometrySelection : public GeometrySelection {
 public:
  explicit SingleEntityGeometrySelection(gobject* object = nullptr) { object_a = object; }
  void on_kind_changed() override;
  uint16_t remembered_kind() override;
  gobject* entity(int32_t index) const override { return index == 0 ? object_a : nullptr; }
  bool entity_marked() override;
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  // Whether an object of this class tag can be the selection's object (a
  // record naming another is damaged).
  virtual bool takes(int32_t tag) const = 0;
};

class PointGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  void value_text(SelectionText* out, int32_t kind) override;
  void position(GeoPoint* out) override;
  bool kind_is_coordinates() override { return kind != kKindName; }
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  bool exists(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuPoint; }
  void name_text(SelectionText* out) override { value_text(out, kKindDescription); }
  bool takes(int32_t tag) const override { return tag == 7; }
};

// Lines and rays.
class LineGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindDirection || kind == kKindSlope; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  bool exists(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuLine; }
  bool takes(int32_t tag) const override { return tag == 6 || tag == 11; }

 protected:
  // The slope's value and text, shared with the segment and the vector.
  void slope_value(BcdWork* out);
  void slope_text(SelectionText* out);
};

class SegmentGeometrySelection : public LineGeometrySelection {
 public:
  using LineGeometrySelection::LineGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindLength || kind == kKindDirection || kind == kKindSlope; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t menu_code() const override { return kMenuSegment; }
  bool takes(int32_t tag) const override { return tag == 10; }
};

class VectorGeometrySelection : public SegmentGeometrySelection {
 public:
  using SegmentGeometrySelection::SegmentGeometrySelection;
  void position(GeoPoint* out) override;
  void value_text(SelectionText* out, int32_t kind) override;
  bool kind_is_coordinates() override { return kind == kKindEquation; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override { GeometrySelection::remove_measurement(doc); }
  bool exists(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuVector; }
  bool takes(int32_t tag) const override { return tag == 13; }
};

// Circles and arcs.
class CircleGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind >= kKindRadius && kind <= kKindCircumference; }
  gobject* create_object(uint8_t* error, const char* text) override;
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  bool exists(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuCircle; }
  bool takes(int32_t tag) const override { return tag == 1 || tag == 4 || tag == 5; }

  // The radius a typed radius, area or circumference (by the kind) asks
  // for; false with the box shown when the text is refused.
  bool typed_radius(const char* text, BcdWork* radius);

 private:
  bool is_arc() const;
  // The part of the full turn the arc covers (1 for a circle).
  BcdWork turn_fraction() const;
};

// Ellipses and the other conics.
class EllipseGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  void value(BcdWork* out, int32_t kind) override;
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t kind) override;
  bool kind_is_numeric() override { return kind == kKindArea || kind == kKindCircumference; }
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  void remove_measurement(GeometryDocument* doc) override;
  bool exists(GeometryDocument* doc) override;
  int32_t menu_code() const override { return kMenuEllipse; }
  bool takes(int32_t tag) const override { return tag == 2 || tag == 3; }
};
