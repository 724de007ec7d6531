#pragma once
// A text placed in a Geometry document (class tag 58): drawn beside its
// anchor (the parameter block's point), with its own number format for the
// values its subclasses show, an optional pinned mode that keeps its pixel
// position while the view moves, and undo copies of all of it. The base of
// gexpression and gmeasurement, which share its label drawing, label box,
// reference tags and record.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/model/objects/gbasic_geomobj.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/ui/annotations/annotation_format.h"

// 31 bytes of text and the terminator.
constexpr size_t kGeoAnnotationTextSize = 32;
constexpr int32_t kGeoTagAnnotation = 58;
constexpr int32_t kGeoTagExpression = 15;
constexpr int32_t kGeoTagMeasurement = 57;
// View modes that change what annotations draw: expression entry (tags,
// reference labels), pictures (no marks), no evaluation.
constexpr uint16_t kGeoViewExprEntry = 16;
constexpr uint16_t kGeoViewPicture = 18;
constexpr uint16_t kGeoViewNoEval = 19;

class gannotation : public gbasic_geomobj {
 public:
  // Read from a document: pinned, the format left to the record.
  gannotation();
  // A new annotation at the anchor: empty text, unpinned, format (1, 2).
  explicit gannotation(const GeoPoint& anchor);

  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kGeoTagAnnotation; }
  int32_t ce_type() const override { return 16; }
  // The linked copy: a plain annotation with this one's flags, name, text,
  // format and pin.
  gobject* duplicate(gob_list* list) override;
  // Free (a null construction) while nothing constrains it.
  bool free_construction(construction** out, bool create) override;
  // The anchor alone, for fitting the view; pinned ones take no part.
  bool bounding_rect(NumRect* out, const GeoDrawContext& view) override;
  void draw(GeoDrawContext& view, int32_t alternate) override;
  // This object when the pick rectangle meets the label box.
  gobject* hit_test(const NumRect& pick) override;
  // The label box framed (erase clear).
  void draw_highlight(GeoDrawContext& view, int32_t erase) override;
  // Parameter block, base part, text, format and pin of another annotation.
  void copy_geometry(gobject* other) override;
  void save_for_undo() override;
  int32_t swap_saved_state() override;

  // Kind 0-2 and digits >= 0 as they are; otherwise (0, 0) with the
  // default flag, else (-999, -999).
  void get_number_format(int32_t* kind, int32_t* digits, bool use_default) const;
  // Kind 0-2 with digits >= 0 stored; kind 3, or -999 with -999, cleared;
  // anything else refused (false, unchanged).
  bool set_number_format(int32_t kind, int32_t digits);
  void clear_number_format() { format_kind = format_digits = kGeoFormatNone; }
  bool is_pinned() const { return pinned != 0; }
  // Unpinning fixes the anchor where the pinned pixel shows; pinning
  // records the anchor's pixel.
  void set_pinned(const GeoDrawContext& view, bool on);
  // Moves the pinned pixel position (nothing when not pinned).
  void move_pinned(int32_t dx, int32_t dy);

  virtual const char* text() { return text_; }
  // Copied whole characters up to 31 bytes; null empties it.
  virtual void set_text(const char* text);
  virtual void update_display_text(const GeoDrawContext&) {}
  virtual const char* display_text() { return text_; }
  // The short label of expression entry; false for a plain text.
  virtual bool reference_label(char* out, size_t max);
  const NumRect& label_box() const { return label_box_; }
  void set_label_box(const NumRect& box) { label_box_ = box; }

  // The label: display text beside the anchor (pinned: the anchor follows
  // the pinned pixel), the label box recorded, and in expression entry the
  // "@name" tags of the subclasses that show values.
  void draw_label(GeoDrawContext& view, bool marked, int32_t colour, int32_t alternate);
  // Draws `text` at the anchor's pixel with the print mode and records the
  // label box (the drawing shared with the attached angle label).
  void draw_text_at(GeoDrawContext& view, const char* text, const GeoPoint& anchor, int mode, int32_t colour);
  // The linked copy (made on first call) as a plain text showing `shown`:
  // what expressions and measurements leave of themselves in a copy.
  gobject* duplicate_showing(gob_list* list, const char* shown);
  // Sets the anchor (parameter word 7, third number 0, moved).
  void set_anchor(const GeoPoint& p);

  uint8_t pinned = 0;
  int32_t pinned_x = 0, pinned_y = 0;
  int32_t format_kind = 1, format_digits = 2;

 protected:
  // Whether the reference tags are drawn and how many (1 or 2).
  virtual int32_t reference_tags() { return 0; }

  char text_[kGeoAnnotationTextSize] = {};
  NumRect label_box_{};

 private:
  void draw_reference_tags(GeoDrawContext& view, int32_t count);
  char undo_text_[kGeoAnnotationTextSize] = {};
  uint8_t undo_pinned_ = 0;
  int32_t undo_pinned_x_ = 0, undo_pinned_y_ = 0;
  int32_t undo_format_kind_ = 1, undo_format_digits_ = 2;
};

// A text annotation's colour: bits 4-6 of flag word 2; with alternate
// colours 7 - c (6 for 0).
int32_t geo_annotation_colour(const gobject& o, int32_t alternate);
