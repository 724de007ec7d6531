/*
 * Runs a document's animations through all their steps without the timer and collects what the
 * selection measures into new data columns. The entry point checks that there is something to
 * animate and measure and ends any playback; fill then makes the columns, steps and samples, and
 * hands them to the editor's table. Columns belong to fill until the table has a node for them.
 * The run uses the same set, traces and recording flag as playback, which is why playback has to
 * end first.
 */
#include "firmware/geometry/model/animation/geo_anim_table.h"

#include <cstring>
#include <new>

#include "firmware/geometry/model/animation/geo_anim_playback.h"
#include "firmware/geometry/model/animation/geo_animation_edit.h"
#include "firmware/geometry/model/animation/geo_animation_set.h"
#include "firmware/geometry/model/document/geo_recompute.h"
#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gpointplot.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
constexpr int32_t kMaxColumns = 25;

bool measures_nothing(int32_t code) {
  return code == 0 || code == 12 || code == 19 || code == 21 || code == 22 || code == 24;
}

void name_column(DataSet* column, const char* name) {
  // strncpy writes no terminator when the name fills the space, so the last byte is set by hand
  // below.
  std::strncpy(column->name, name, sizeof column->name - 1);  // ascii: "X", "Y" or a kind's label
  column->name[sizeof column->name - 1] = '\0';
}

// Columns of room n: both made, or neither.
bool make_columns(SimpleDataSet** columns, int32_t count, uint32_t n) {
  // A column counts as made only if its value storage exists too. On failure the loop deletes up
  // to and including column i, which may be null, as delete allows; the pointers are stale
  // afterwards and the caller must not use them.
  for (int32_t i = 0; i < count; ++i) {
    columns[i] = new (std::nothrow) SimpleDataSet(n);
    if (columns[i] && columns[i]->holds_values()) continue;
    for (int32_t j = 0; j <= i; ++j) delete columns[j];
    return false;
  }
  return true;
}

// The columns filled from the selection `sel` over every step: a position
// (x and y) when its kind is a coordinate pair, else its one value.
GeoAnimTableResult fill(GeometryDocument* doc, GeoEditorState* editor, GeometrySelection* sel) {
  GeoAnimationSet* set = &doc->animations;
  BcdWork value;
  GeoPoint at;
  const bool by_position = sel->kind_is_coordinates();
  if (!by_position && !sel->kind_is_numeric()) return kGeoTableNothingToMeasure;
  if (!editor) return kGeoTableFull;
  const int32_t present = editor->table ? editor->table->count : 0;
  // The limit is tested before adding: with 24 columns present a position still fits and makes 26,
  // with 25 only a single value does, also making 26.
  if (by_position ? present >= kMaxColumns : present > kMaxColumns) return kGeoTableFull;
  // The table is made on first use and stays with the editor even if the columns then cannot be
  // made.
  if (!editor->table) editor->table = new (std::nothrow) GeomTableList;
  const int32_t count = by_position ? 2 : 1;
  SimpleDataSet* columns[2] = {};
  if (!editor->table || !make_columns(columns, count, static_cast<uint32_t>(set->steps + 1))) return kGeoTableFull;

  geo_anim_reset(set);
  geo_anim_reset_traces(doc);
  set->recording = 1;
  // Mode 0 plays once; the loop below relies on geo_anim_tick returning false at the end of the
  // run.
  set->mode = 0;
  // Each round recomputes before it samples, so the value belongs to the current step, and ticks
  // only afterwards, so the start position is sampled too: 10 steps give 11 values, the room the
  // columns were made with.
  do {
    geo_doc_update(&doc->store);
    if (by_position) {
      sel->position(&at);
      columns[0]->append(at.x);
      columns[1]->append(at.y);
    } else {
      sel->value(&value, sel->kind);
      columns[0]->append(value);
    }
  } while (geo_anim_tick(set));
  geo_anim_sync_step(set);
  geo_doc_update(&doc->store);

  if (by_position) {
    name_column(columns[0], "X");
    name_column(columns[1], "Y");
  } else {
    name_column(columns[0], sel->kind_label(sel->kind));
  }
  for (int32_t i = 0; i < count; ++i) {
    editor->table->append(columns[i]);
    // The append is checked through the tail: if its element is not this column, the table did not
    // take it and it is still ours to delete.
    CPListNode* node = editor->table->tail;
    if (!node || node->element != columns[i]) {
      delete columns[i];  // no node for it: the column is dropped
      continue;
    }
    // A new column is not marked for removal.
    node->flags = static_cast<uint8_t>(node->flags & ~kGeoTableRemoveMark);
  }
  return by_position ? kGeoTableTwoColumns : kGeoTableOneColumn;
}
}  // namespace

GeoAnimTableResult geo_anim_add_table(GeometryDocument* doc, GeoEditorState* editor) {
  GeoAnimationSet* set = &doc->animations;
  if (!set->animations.first()) return kGeoTableNoAnimation;
  if (kern_ready_word != 1) sbar_busy_show_once();
  // Playback ends before the selection is looked at, so it stays stopped even when the call then
  // returns kGeoTableNoSelection.
  geo_anim_stop(doc, editor);
  GeometrySelection* sel = doc->selection;
  if (!sel || measures_nothing(sel->menu_code())) return kGeoTableNoSelection;
  return fill(doc, editor, sel);
}
