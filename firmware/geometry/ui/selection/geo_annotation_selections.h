#pragma once
// The selections of a text placed in the document: an expression (its value
// and the text the user typed), a measurement annotation (its text and the
// value it shows) and a plain text. Typing into the measurement box replaces
// the expression or the text.
#include "firmware/geometry/ui/selection/geo_single_selections.h"

class ExpressionGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  // Kind 24: the expression evaluated (0 while it is undefined or empty).
  void value(BcdWork* out, int32_t kind) override;
  // Kind 24 the expression as typed, 25 the label text, others the label
  // text and the evaluable text.
  void value_text(SelectionText* out, int32_t kind) override;
  const char* kind_label(int32_t) override { return geo_kind_label::kExpression; }
  bool kind_is_numeric() override { return kind != kKindName; }
  // Kind 24: the typed text becomes the expression; a refused one answers
  // 1 with the measurement box's cursor where it went wrong. Kind 25: the
  // label text.
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  int32_t menu_code() const override { return kMenuExpression; }
  bool takes(int32_t tag) const override { return tag == 15; }
};

// A measurement annotation, or a plain text read back under this code.
class MeasurementGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  // Kind 25 the text; others the text and the measured value.
  void value_text(SelectionText* out, int32_t kind) override;
  // Kind 25: the text replaced.
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  int32_t menu_code() const override { return kMenuMeasurement; }
  bool takes(int32_t tag) const override { return tag == 57 || tag == 58; }
};

class AnnotationGeometrySelection : public SingleEntityGeometrySelection {
 public:
  using SingleEntityGeometrySelection::SingleEntityGeometrySelection;
  void value_text(SelectionText* out, int32_t kind) override;
  // The typed text becomes the annotation's text.
  int32_t store_measurement(GeometryDocument* doc, const char* text) override;
  int32_t menu_code() const override { return kMenuAnnotation; }
  // Kind 23: the document's lists rebuilt and the screen redrawn.
  bool apply_kind_action(GeoEditorState* editor) override;
  bool takes(int32_t tag) const override { return tag == 58; }
};
