#pragma once
// A measurement annotation (class tag 57): keeps showing one measurement of
// a selection of objects (a length, an area, coordinates, an equation, an
// angle). It holds a counted reference on its GeometrySelection, whose
// current kind says what is measured; at every drawing its label shows the
// annotation text and the selection's value in the annotation's number
// format. Expressions name it ("@" + name). An attachment may draw it on
// the figure instead: the angle mark (kind 1) or the angle label (kind 2).
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/ui/annotations/gannotation.h"

class GeometrySelection;
class AttachmentBehavior;

constexpr size_t kGeoMeasureTextSize = 64;  // the display text and its terminator
// A short label of expression entry: a symbol and the vertex names.
constexpr size_t kGeoRefLabelMax = 13;
enum GeoAttachmentKind : int32_t { kGeoAttachNone = 0, kGeoAttachAngleMark = 1, kGeoAttachAngleLabel = 2 };

// A measurement of every polygon read from a document learns the list it
// measures (the first list read that holds it); other objects are left.
void geo_measurement_take_list(gobject* object, gob_list* list);

class gmeasurement : public gannotation {
 public:
  // Read from a document: no selection yet.
  gmeasurement();
  // Of the selection (one more reference on it), named "0", no attachment
  // made yet.
  gmeasurement(const GeoPoint& anchor, GeometrySelection* selection, int32_t attachment_kind);
  // Releases the selection and destroys the attachment.
  ~gmeasurement() override;

  void write(CPWriteFile& file) override;
  // A selection record of a class without a code damages the document
  // (error 25): the measurement never stays without a selection.
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kGeoTagMeasurement; }
  int32_t ce_type() const override { return 15; }
  // Takes the move mark when the measured objects carry the selection mark.
  void mark_from_inputs() override;
  gobject* duplicate(gob_list* list) override;
  // Attached measurements take no part in fitting the view.
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  gobject* hit_test(const NumRect& pick) override;
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  // Parameter block and base part, the other's selection (one reference)
  // and attachment kind.
  void copy_geometry(gobject* other) override;
  // Forgets the link, and the measured objects theirs.
  void clear_link() override;
  void save_for_undo() override;
  int32_t swap_saved_state() override;
  // The annotation text, or what the attachment answers for it.
  const char* text() override;
  void set_text(const char* text) override;
  void update_display_text(const GeoDrawContext& view) override;
  const char* display_text() override { return display_; }
  // Area of a figure: its symbol and vertex names (true); else "@name".
  bool reference_label(char* out, size_t max) override;

  // The value as text for expressions and the measurement box (out holds
  // capacity bytes): the attachment's angle, a number, "(x,y)", or the
  // selection's own text.
  void value_text(char* out, size_t capacity);
  // Whether a number is shown: false for the components of a vector.
  bool has_numeric_value();
  // The display text as a plain text's copy would take it.
  const char* copy_text();
  void set_display_text(const char* text);
  // The attachment's answer; false without one.
  bool keeps_label();
  // The attachment, made from the kind on first use (null for kind 0).
  AttachmentBehavior* attachment();
  // The selection with one more reference; the caller releases it.
  GeometrySelection* acquire_selection();
  GeometrySelection* selection() const { return selection_; }
  int32_t attachment_kind() const { return attachment_kind_; }
  // Whether the selection's kind is one number, or a coordinate pair.
  bool kind_is_numeric() const;
  bool kind_is_coordinates() const;
  // The selection's position (a point's coordinates); (0, 0) without one.
  GeoPoint position() const;
  // Dragged from one world point to another: what the attachment does with
  // it (false without one).
  bool drag(const GeoPoint& from, const GeoPoint& to);

 protected:
  int32_t reference_tags() override;

 private:
  // The line thickness: the line style (0 counts as 1), 2 more when marked.
  uint8_t thickness(bool marked) const;
  GeometrySelection* selection_ = nullptr;
  char display_[kGeoMeasureTextSize] = {};
  char text_buffer_[kGeoMeasureTextSize] = {};
  char copy_buffer_[kGeoMeasureTextSize] = {};
  int32_t attachment_kind_ = 0;
  AttachmentBehavior* attachment_ = nullptr;
};
