#pragma once
// The Geometry application's working state around its one document: the
// document shown, the drawing view and its holder, the selection mode that
// decides which menus apply, the animation playback bytes and the table of
// measured values. Every command ends with geo_redraw.
#include <cstdint>

#include "firmware/geometry/model/cp_list.h"
#include "firmware/geometry/model/document/geo_transform_listener.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"
#include "firmware/geometry/ui/view/view_window.h"

class GeometryDocument;
class gobject;

// The columns made by "Add Table": a list of data sets it owns. Bit 0 of a
// node's flags marks its column for removal.
class GeomTableList : public CPList {};
constexpr uint8_t kGeoTableRemoveMark = 1;
// Deletes every column; the list stays, empty (null: nothing).
void geo_table_clear(GeomTableList* table);
// Deletes every column, then the list and its nodes.
void geo_table_delete(GeomTableList* table);

class GeoEditorState : public GeoHeapObject {
 public:
  // The holder for the rectangle; with a current document its graphs are
  // invalidated and the view built; then the current item is loaded.
  explicit GeoEditorState(const CPRect& drawing);
  GeoEditorState(const GeoEditorState&) = delete;
  GeoEditorState& operator=(const GeoEditorState&) = delete;
  // Playback stopped, the store's listener deleted, the table, the typed
  // text, the context, the view and the holder freed. The document is not touched.
  ~GeoEditorState();

  GeomTableList* table = nullptr;
  GeometryDocument* document = nullptr;
  view_window* holder = nullptr;
  gobject* blinking = nullptr;
  uint32_t second_redraw_word = 0;
  uint8_t playing = 0;
  uint8_t bottom_bar_guard = 0;
  uint32_t selection_mode = 0;
  uint8_t tick_pending = 0;
  gobject* attached_angles[2] = {};
  uint32_t kept_words[4] = {};
  uint8_t blink_timer_running = 0;
  // The front end's screen state: the pending list is drawn again when a
  // sub-screen gives the screen back; the two drag words are cleared then.
  uint8_t pending_list = 0;
  int32_t drag_words[2] = {};
  gobject* pending[2] = {};     // objects shown while a two-object tool waits
  char* text_buffer = nullptr;  // expression entry's text, kGeoTextBufferSize bytes
};

// The expression-entry text buffer: 256 bytes and a terminator.
constexpr uint32_t kGeoTextBufferSize = 257;
// The editor's text buffer, allocated and zeroed on first use; null when
// memory ran out.
char* geo_editor_text_buffer(GeoEditorState* editor);
// Frees the text buffer (it is made again on next use).
void geo_editor_free_text_buffer(GeoEditorState* editor);

// Follows world transforms of the store for its editor state.
class GeometryTransformHandler : public transform_event_handler {
 public:
  explicit GeometryTransformHandler(GeoEditorState* editor) : editor_(editor) {}
  void on_transform(const GeoTransform& transform, int32_t flag) override;
  uint16_t refusal(const GeoTransform& transform) override;

 private:
  GeoEditorState* editor_;
};

// A new listener, a new view of the document's display list (fit mode),
// the document's view settings applied.
void geo_editor_build_view(GeoEditorState* editor);
// Display flags, length scale, display mode and window into the view.
void geo_editor_apply_view_settings(GeoEditorState* editor);
// The window follows the drawing mapped by the transform; the view
// repaints.
void geo_editor_transform_view(GeoEditorState* editor, const GeoTransform& transform, int32_t flag);
// 0 when the window geo_editor_transform_view would set for the transform
// passes the window test, else its code (no view: 0). Nothing changes.
uint16_t geo_editor_transform_refusal(GeoEditorState* editor, const GeoTransform& transform);
// Graphs and plots (ce_type 13) of the store forget their cached drawing.
void geo_doc_invalidate_graphs(GeometryDocument* doc);
// The selection mode from the document's selection object (0 without).
uint32_t geo_editor_selection_mode(GeoEditorState* editor);
// Every object of the display list unselected, the selection rebuilt, the
// mode derived, the bottom bar drawn under the guard.
void geo_editor_deselect_all(GeoEditorState* editor);
// The same on the current document, without the editor's part.
void geo_doc_deselect_all();
