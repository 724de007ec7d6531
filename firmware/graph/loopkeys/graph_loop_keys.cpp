#include "firmware/graph/loopkeys/graph_loop_keys.h"

#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/graph/gsolv/pict_memory.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/sketch/graph_sketch.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/kern_state.h"

namespace {
constexpr uint32_t kKeyFormat = 30101, kKeyVwin = 30030, kKeySetup = 30037, kKeyPaste = 30036;
constexpr uint32_t kPictOpen = 31083, kPictOpenPict = 31084, kPictSaveAs = 31086;
constexpr uint32_t kPictStore = 30260, kPictRecall = 30261, kPictMemory = 31085;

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
  switch (key) {
    case kKeyFormat:
      if (!k.format) return GraphLoopKey::kNotShared;
      k.format(k.loop);
      return GraphLoopKey::kGoOn;
    case kPictStore:
    case kPictRecall:
      if (!k.store_recall) return GraphLoopKey::kNotShared;
      [[fallthrough]];
    case kPictMemory:
      gscr_pict_store_recall(key, s);
      return go_on(k);
    case kPictOpen:
    case kPictOpenPict:
    case kPictSaveAs: {
      uint32_t code = key;
      gscr_pict_file_command(s, &code);
      return go_on(k);
    }
    case kKeyVwin:
      if (kern_is_current_app("@PICTPLT")) return end_with(static_cast<int>(key), result);
      if (graph_vwin_screen_command((s->flags & GSCR_HALF_WIDTH) ? 1 : 0)) {
        if (k.vwin_change_clears_items) gscr_clear_state_items();
        return end_with(GLOOP_CHANGED, result);
      }
      return go_on(k);
    case kKeySetup:
      if (kern_is_current_app("@PICTPLT")) return end_with(static_cast<int>(key), result);
      if (graph_setup_command()) return end_with(GLOOP_CHANGED, result);
      return go_on(k);
    case kKeyPaste:
      if (kern_is_current_app("@GRAPH") && gscr_arrangement(s) == 0) return end_with(GLOOP_PASTE, result);
      return GraphLoopKey::kGoOn;
    default:
      return GraphLoopKey::kNotShared;
  }
}
