/*
 * Gives the loops of a graph screen one common answer to the keys they share. The picture keys are
 * tried first, then a switch handles the setting screens, FORMAT and PASTE. A command that changed
 * nothing redraws through the loop's own callback and lets it go on, while a changed setting ends
 * the loop with a value in *result. That value is written only when kResult is returned.
 */
#include "firmware/graph/loopkeys/graph_loop_keys.h"

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/picture/pict_keys.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"
#include "registry/key_codes.h"

namespace {

GraphLoopKey go_on(const GraphLoopKeys& k) {
  if (k.redraw) k.redraw(k.loop);
  return GraphLoopKey::kGoOn;
}
GraphLoopKey end_with(int value, int* result) {
  *result = value;
  return GraphLoopKey::kResult;
}
}  // namespace

GraphLoopKey graph_loop_shared_key(const GraphLoopKeys& k, uint32_t key, int* result) {
  GraphScreen* s = k.screen;
  // 30260/30261 only where the loop takes them; otherwise they stay its own.
  const unsigned pictures = GPICT_KEYS_MEMORY | GPICT_KEYS_FILES | (k.store_recall ? GPICT_KEYS_STORE_RECALL : 0u);
  if (graph_picture_key(s, key, pictures)) return go_on(k);
  switch (key) {
    case KEY_FORMAT:
      if (!k.format) return GraphLoopKey::kNotShared;
      k.format(k.loop);
      return GraphLoopKey::kGoOn;
    case KEY_VWIN:
      if (kern_is_current_app("@PICTPLT")) return end_with(static_cast<int>(key), result);
      if (graph_vwin_screen_command((s->flags & GSCR_HALF_WIDTH) ? 1 : 0)) {
        if (k.vwin_change_clears_items) gscr_clear_state_items();
        return end_with(GLOOP_CHANGED, result);
      }
      return go_on(k);
    case KEY_SETUP:
      if (kern_is_current_app("@PICTPLT")) return end_with(static_cast<int>(key), result);
      if (graph_setup_command()) return end_with(GLOOP_CHANGED, result);
      return go_on(k);
    case KEY_PASTE:
      // Elsewhere PASTE is swallowed: the loop goes on without a redraw and does not get the key
      // as its own.
      if (kern_is_current_app("@GRAPH") && gscr_arrangement(s) == 0) return end_with(GLOOP_PASTE, result);
      return GraphLoopKey::kGoOn;
    default:
      return GraphLoopKey::kNotShared;
  }
}
