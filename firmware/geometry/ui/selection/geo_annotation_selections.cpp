#include "firmware/geometry/ui/selection/geo_annotation_selections.h"

#include <cstddef>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/editor/geo_redraw.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/annotations/gexpression.h"
#include "firmware/geometry/ui/annotations/gmeasurement.h"
#include "firmware/geometry/ui/selection/geo_selection_common.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
// A measurement may show an expression that names the measurement (or a
// measurement of itself, from a file): the objects whose values are being
// worked out, so that such a loop ends instead of recursing for ever.
class ValueChain {
 public:
  explicit ValueChain(const gobject* o) {
    for (int32_t i = 0; i < depth_; ++i)
      if (chain_[i] == o) return;
    if (depth_ >= kGeoExprMaxDepth) return;
    chain_[depth_++] = o;
    entered_ = true;
  }
  ~ValueChain() {
    if (entered_) --depth_;
  }
  ValueChain(const ValueChain&) = delete;
  ValueChain& operator=(const ValueChain&) = delete;
  // False when the object is already being worked out (or too deep).
  bool entered() const { return entered_; }

 private:
  static inline const gobject* chain_[kGeoExprMaxDepth] = {};
  static inline int32_t depth_ = 0;
  bool entered_ = false;
};

// `label` (an annotation's text) followed by `value` (from a buffer of
// value_size bytes), cut to the selection text's room: calculator texts,
// each read within its own buffer.
void text_joined(SelectionText* out, const char* label, const char* value, size_t value_size) {
  char joined[kGeoAnnotationTextSize + kGeoEvalTextSize] = {};
  const int n = str_copy_text(joined, static_cast<int>(kGeoAnnotationTextSize), label);
  const size_t room = sizeof joined - static_cast<size_t>(n);
  str_copy_text(joined + n, static_cast<int>(value_size < room ? value_size : room), value);
  sel_text_plain(out, joined, sizeof joined);
}
}  // namespace

// ---- expressions -----------------------------------------------------------------------------------

void ExpressionGeometrySelection::value(BcdWork* out, int32_t k) {
  *out = geo_num_zero();
  const gexpression* e = dynamic_cast<const gexpression*>(object_a);
  if (!e || k != kKindExpressionValue || !e->is_defined()) return;
  ValueChain chain(e);
  if (!chain.entered()) {
    *out = geo_num_error(ERR_MEMORY);
    return;
  }
  char eval[kGeoEvalTextSize];
  // No box: a value is asked for at every drawing.
  if (!e->build_eval_text(eval, sizeof eval, false)) {
    *out = geo_num_error(ERR_MEMORY);
  } else if (eval[0]) {
    *out = geo_eval_input(eval);
  }
}

void ExpressionGeometrySelection::value_text(SelectionText* out, int32_t k) {
  gexpression* e = dynamic_cast<gexpression*>(object_a);
  if (!e) return sel_text_empty(out);
  if (k == kKindExpressionValue) {
    char typed[kSelectionTextSize] = {};
    e->source_text(typed, sizeof typed);
    return sel_text_plain(out, typed, sizeof typed);
  }
  if (k == kKindName) return sel_text_plain(out, e->text(), kGeoAnnotationTextSize);
  char eval[kGeoEvalTextSize] = {};
  ValueChain chain(e);
  if (chain.entered()) e->build_eval_text(eval, sizeof eval, false);
  text_joined(out, e->text(), eval, sizeof eval);
}

int32_t ExpressionGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  gexpression* e = dynamic_cast<gexpression*>(object_a);
  if (!e) return GeometrySelection::store_measurement(doc, text);
  if (kind == kKindName) {
    e->set_text(text);
    return kGeoStoreDone;
  }
  if (kind != kKindExpressionValue) return GeometrySelection::store_measurement(doc, text);
  const int32_t at = e->set_expression(text, doc);
  if (at < 0) return kGeoStoreDone;
  geo_selection_error_pos = at;
  return kGeoStoreRejected;
}

// ---- measurements ------------------------------------------------------------------------------------

void MeasurementGeometrySelection::value_text(SelectionText* out, int32_t k) {
  gannotation* a = dynamic_cast<gannotation*>(object_a);
  if (!a) return sel_text_empty(out);
  gmeasurement* m = dynamic_cast<gmeasurement*>(a);
  // Every annotation's text lies in a buffer of kGeoAnnotationTextSize bytes
  // or more and ends within the first ones.
  if (!m || k == kKindName) return sel_text_plain(out, a->text(), kGeoAnnotationTextSize);
  char shown[kGeoMeasureTextSize] = {};
  ValueChain chain(m);
  if (chain.entered()) m->value_text(shown, sizeof shown);
  text_joined(out, m->text(), shown, sizeof shown);
}

int32_t MeasurementGeometrySelection::store_measurement(GeometryDocument* doc, const char* text) {
  gannotation* a = dynamic_cast<gannotation*>(object_a);
  if (!a || kind != kKindName) return GeometrySelection::store_measurement(doc, text);
  a->set_text(text);
  return kGeoStoreDone;
}

// ---- plain texts ---------------------------------------------------------------------------------------

void AnnotationGeometrySelection::value_text(SelectionText* out, int32_t) {
  gannotation* a = dynamic_cast<gannotation*>(object_a);
  if (!a) return sel_text_empty(out);
  sel_text_plain(out, a->text(), kGeoAnnotationTextSize);
}

int32_t AnnotationGeometrySelection::store_measurement(GeometryDocument*, const char* text) {
  if (gannotation* a = dynamic_cast<gannotation*>(object_a)) a->set_text(text);
  stored = 1;
  return kGeoStoreDone;
}

bool AnnotationGeometrySelection::apply_kind_action(GeoEditorState* editor) {
  if (kind != kKindAnnotationText) return false;
  if (editor && editor->document) geo_doc_rebuild_lists(editor->document);
  if (editor) geo_redraw(editor);
  return true;
}
