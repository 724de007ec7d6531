#pragma once
// An expression annotation (class tag 15): the value of a calculator
// expression that may name measurements and other expressions of the same
// document ("@" and the name, "X" or "Y" after it for a coordinate of a
// point measurement). The expression is kept split into records, literal
// text or one reference each; it is evaluated at every drawing and the
// label shows the label text ("EXPR=") and the formatted value.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/geometry/ui/annotations/gannotation.h"

class GeometryDocument;

constexpr size_t kGeoExprTextSize = 256;  // a record's text and the display text
// Longest evaluable text before one more record is refused (error 4).
constexpr size_t kGeoEvalTextLimit = 769;
// Room for an evaluable text: the limit and one more record with its value.
constexpr size_t kGeoEvalTextSize = 1600;
// Deepest chain of expressions that refer to expressions.
constexpr int32_t kGeoExprMaxDepth = 16;

// One record: literal text, or a reference ("@name", maybe "X" or "Y")
// with the measurement or expression it names.
struct SubExpression {
  char text[kGeoExprTextSize];
  gobject* target;
};

// The expression whose text the measurement box is editing: its label is
// not evaluated meanwhile. Set and cleared by the measurement box.
extern gobject* geo_expression_editing;

class gexpression : public gannotation {
 public:
  using SubExpList = std::vector<SubExpression>;

  gexpression();
  // At the anchor, empty, unit kind 0.
  explicit gexpression(const GeoPoint& anchor);

  void write(CPWriteFile& file) override;
  // A bad count, text or reference sets the file's error and keeps the
  // records read so far.
  void read(CPReadFile& file) override;
  int32_t class_tag() const override { return kGeoTagExpression; }
  // Takes the move mark when a referenced object carries it.
  void mark_from_inputs() override;
  // As a text; the copy's text is this expression's display text.
  gobject* duplicate(gob_list* list) override;
  void copy_geometry(gobject* other) override;
  void save_for_undo() override;
  int32_t swap_saved_state() override;
  void update_display_text(const GeoDrawContext& view) override;
  const char* display_text() override { return display_; }
  // The records' texts, references to area measurements as their short
  // labels, joined up to max bytes; true.
  bool reference_label(char* out, size_t max) override;

  // Replaces the expression: -1 done (or an empty text), the position of
  // the byte that ended an invalid reference (after its message box), or 0
  // when the expression does not evaluate to a real (after the error box).
  // A refused text leaves the expression in force.
  int32_t set_expression(const char* text, GeometryDocument* doc);
  // The expression as typed: the records' texts joined (out holds capacity).
  void source_text(char* out, size_t capacity) const;
  // The evaluable text: references replaced by their values in brackets.
  // False (out empty) when it grows beyond its limit or the references
  // nest too deep; with `report` the error box says so (error 4). The
  // buffer's last byte always stays 0.
  bool build_eval_text(char* out, size_t capacity, bool report) const;
  // Whether this expression is named `name` or refers, through
  // expressions, to one so named (looked for kGeoExprMaxDepth deep).
  bool refers_to(const char* name, int32_t depth = 0) const;
  const SubExpList& records() const { return lists_[current_]; }

  uint16_t unit_kind = 0;

 protected:
  int32_t reference_tags() override { return 1; }

 private:
  bool append_eval(char* out, size_t* length, size_t capacity, int32_t depth) const;
  char display_[kGeoExprTextSize] = {};
  SubExpList lists_[2];
  int32_t current_ = 0;
  SubExpList spare_;
};
