/*
 * Ties the current document to a drawing view for as long as the editor lives. Building the view
 * installs a listener in the document's store; when the store reports a transform, the listener
 * calls back here and the window is mapped the same way and repainted. The refusal test computes
 * the same window without setting it. The listener holds a plain pointer to the editor, so it has
 * to go before the editor does.
 */
#include "firmware/geometry/model/editor/geo_editor_state.h"

#include <cstring>
#include <new>

#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/objects/ggraph.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
constexpr int32_t kCeTypeGraph = 13;

// The window shown, its corners mapped by the transform. A corner mapped
// onto 0 but for round-off is 0: a window from x = 0 scaled by a first
// length stays a window from 0, which the stored form can hold.
NumRect mapped_window(const view_window& holder, const GeoTransform& transform) {
  const CPRect& px = holder.area;
  const GeoPoint a = geo_xf_apply(transform, geo_view_from_pixel(*holder.context, {px.left, px.top}));
  const GeoPoint b = geo_xf_apply(transform, geo_view_from_pixel(*holder.context, {px.right, px.bottom}));
  NumRect window;
  // The corners are sorted again because a transform can swap them: scaling by -2 turns x corners
  // -3 and 3 into 6 and -6, and the window must still run from -6 to 6.
  window.left = geo_num_less(a.x, b.x) ? a.x : b.x;
  window.right = geo_num_less(a.x, b.x) ? b.x : a.x;
  window.bottom = geo_num_less(a.y, b.y) ? a.y : b.y;
  window.top = geo_num_less(a.y, b.y) ? b.y : a.y;
  window.valid = 1;
  geo_rect_round_off_edges(&window);
  return window;
}
}  // namespace

void geo_table_clear(GeomTableList* table) {
  if (!table) return;
  // The head is fetched afresh each time because its node is removed in the loop; the column is
  // unlinked before it is deleted.
  while (CPListNode* node = table->head()) {
    DataSet* column = static_cast<DataSet*>(node->element);
    table->remove(column);
    delete column;
  }
}

void geo_table_delete(GeomTableList* table) {
  geo_table_clear(table);
  delete table;
}

GeoEditorState::GeoEditorState(const CPRect& drawing) : document(geo_document) {
  holder = new (std::nothrow) view_window;
  if (holder) view_window_create(holder, drawing);
  if (document) {
    geo_doc_invalidate_graphs(document);
    geo_editor_build_view(this);
  }
  geo_doc_load(this);
}

GeoEditorState::~GeoEditorState() {
  playing = 0;  // playback stops with the editor
  // The document outlives the editor, so its store must not keep a listener that points here.
  if (document) document->store.set_listener(nullptr);
  geo_table_delete(table);
  if (holder) view_window_release(holder);
  delete holder;
  geo_editor_free_text_buffer(this);
}

char* geo_editor_text_buffer(GeoEditorState* editor) {
  if (!editor->text_buffer) {
    editor->text_buffer = static_cast<char*>(geo_heap_alloc(kGeoTextBufferSize));
    // Zeroed, so a new buffer reads as an empty text.
    if (editor->text_buffer) std::memset(editor->text_buffer, 0, kGeoTextBufferSize);
  }
  return editor->text_buffer;
}

void geo_editor_free_text_buffer(GeoEditorState* editor) {
  geo_heap_free(editor->text_buffer);
  editor->text_buffer = nullptr;
}

void GeometryTransformHandler::on_transform(const GeoTransform& transform, int32_t flag) {
  geo_editor_transform_view(editor_, transform, flag);
}

uint16_t GeometryTransformHandler::refusal(const GeoTransform& transform) {
  return geo_editor_transform_refusal(editor_, transform);
}

void geo_editor_build_view(GeoEditorState* editor) {
  GeometryDocument* doc = editor->document;
  // Without a holder there is nowhere to put a view, and no listener is installed either.
  if (!doc || !editor->holder) return;
  doc->store.set_listener(new (std::nothrow) GeometryTransformHandler(editor));
  SimpleGeometryView* view = new (std::nothrow) SimpleGeometryView(&doc->store.display_list);
  if (view) view->options |= kGeoWindowFitMode;
  // The view of an earlier build is replaced. If the new one could not be allocated, the holder's
  // view becomes null and applying the settings returns early.
  delete editor->holder->view;
  editor->holder->view = view;
  geo_editor_apply_view_settings(editor);
}

void geo_editor_apply_view_settings(GeoEditorState* editor) {
  GeometryDocument* doc = editor->document;
  view_window* holder = editor->holder;
  if (!doc || !holder || !holder->view) return;
  SimpleGeometryView* view = holder->view;
  constexpr uint16_t kFlagBits = 3u << kGeoGridKindShift;
  // Only the two grid bits are replaced, from the low two bits of display_flags; the other options
  // stay.
  view->options =
      static_cast<uint16_t>((view->options & ~kFlagBits) | ((doc->display_flags & 3u) << kGeoGridKindShift));
  view->grid_step = doc->length_scale;
  holder->axes_mode = doc->display_mode;
  view_window_apply_axes_mode(holder);
  view_window_show_document(holder, doc->view_window);
}

void geo_editor_transform_view(GeoEditorState* editor, const GeoTransform& transform, int32_t flag) {
  view_window* holder = editor->holder;
  if (!holder || !holder->context) return;
  // The new window is computed from the one still shown, so it must be complete before the holder
  // is changed.
  view_window_set(holder, mapped_window(*holder, transform), flag);
  if (kern_ready_word != 1) sbar_busy_show();
  // Cleared only after a repaint; without a view the flag stays set.
  holder->resized = 1;
  if (holder->view && holder->context) {
    holder->view->repaint(*holder->context);
    holder->resized = 0;
  }
}

uint16_t geo_editor_transform_refusal(GeoEditorState* editor, const GeoTransform& transform) {
  const view_window* holder = editor->holder;
  if (!holder || !holder->view || !holder->context) return 0;
  return view_window_refusal(mapped_window(*holder, transform));
}

void geo_doc_invalidate_graphs(GeometryDocument* doc) {
  gob_list& all = doc->store.all_objects;
  for (gobject* o = all.first(); o; o = all.next()) {
    // The type number is a quick filter; the cast below still guards against an object that is not
    // a ggraph.
    if (o->ce_type() != kCeTypeGraph) continue;
    if (ggraph* g = dynamic_cast<ggraph*>(o)) g->force_redraw = 1;
  }
}
