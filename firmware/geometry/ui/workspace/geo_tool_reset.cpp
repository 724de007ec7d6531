// Ending a tool: what its mode holds is undone, then the screen is back in
// selecting with every kind of object pickable.
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/ui/frame/geo_status_line.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/statusbar/statusbar.h"

namespace {
constexpr uint16_t kPickSubMode = 9;
constexpr uint32_t kPickAny = kGeoSelectorMaskAll;

// The drawing context's mode word (16 while an expression is typed).
void set_view_mode(uint16_t mode) {
  if (geo_editor && geo_editor->holder && geo_editor->holder->context) geo_editor->holder->context->mode = mode;
}

void to_select(GeoToolState* state) {
  state->mode = kGeoToolSelect;
  set_view_mode(kGeoToolSelect);
}

void end_expression_entry(GeoToolState* state) {
  if (geo_editor) {
    geo_editor->pending[0] = geo_editor->pending[1] = nullptr;
    geo_editor_free_text_buffer(geo_editor);
  }
  to_select(state);
  geo_workspace_full_view();
  // The new drawing area built the view's context again: the mode word
  // stays that of selecting.
  set_view_mode(kGeoToolSelect);
  geo_status_for_tool(state);
  geo_entry_expression = nullptr;
}

// The two objects waiting to be placed are the editor's; the later goes
// first. The pointers are cleared before the redraw, which must not meet
// them freed.
void end_two_pending(GeoToolState* state) {
  if (geo_editor) {
    delete geo_editor->pending[1];
    delete geo_editor->pending[0];
    geo_editor->pending[0] = geo_editor->pending[1] = nullptr;
    geo_workspace_redraw();
  }
  to_select(state);
}

void end_mode(GeoToolState* state) {
  switch (state->mode) {
    case kGeoToolRedrawA:
    case kGeoToolRedrawB:
      geo_workspace_redraw();
      break;
    case kGeoToolExpression:
      end_expression_entry(state);
      break;
    case kGeoToolTwoPending:
      end_two_pending(state);
      break;
    default:
      break;
  }
}

void clear_pixels(GeoToolState* state) {
  state->x = state->y = -1;
  state->second = {-1, -1};
  state->third = {-1, -1};
}

void back_to_select(GeoToolState* state) {
  to_select(state);
  geo_status_clear();
  geo_set_pick_filter(kPickAny);
  sbar_mark_dirty();
}
}  // namespace

void geo_tool_reset(GeoToolState* state, int32_t how) {
  // Ending a mode never enters the pick, so the mode seen here decides.
  if (how == kGeoResetPick && state->mode != kGeoToolPick) how = kGeoResetToSelect;  // as a plain reset
  end_mode(state);
  clear_pixels(state);
  if (how == kGeoResetPixels) return;
  if (how == kGeoResetPick) {
    if (state->sub_mode_a == kPickSubMode) {
      // The pending pick ends.
      geo_set_pick_filter(kPickAny);
      state->flag = 0;
    }
    return;
  }
  if (how != kGeoResetToSelect) {
    state->flag = 0;
    state->sub_mode_a = 1;
    state->sub_mode_b = 40;
  }
  back_to_select(state);
}
