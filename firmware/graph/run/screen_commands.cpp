// The SET UP and V-Window commands of the graph screens.
#include "firmware/graph/run/background_setting.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr uint16_t kEditorBackground = 0xFFDF;
}  // namespace

int graph_setup_command() {
  if (kern_is_current_app("@PROG")) return 0;
  if (kern_is_current_app("@ROVUV") && (g_setup_record[SETUP_INPUT_MODE] == 1 || g_setup_record[SETUP_BASE_MODE] != 0))
    return 0;
  // @NOTERRA opens the screen with the folder "@TEXT" in place of its own.
  const char* folder = kern_is_current_app("@NOTERRA") ? "@TEXT" : g_kern_app_folder;
  if (!pict_background_setting(folder)) return 0;
  // Reached only after a reported change, so leaving the screen without one keeps the state items
  // and tables as they were.
  gscr_clear_state_items();
  if (kern_is_current_app("@GRAPH") || kern_is_current_app("@TABLE")) {
    gscr_discard_graph_table();
  } else if (kern_is_current_app("@RECUR")) {
    gscr_discard_recur_table();
  } else if (kern_is_current_app("@ROVUV")) {
    // @ROVUV discards both tables, while the other applications handled here discard just one.
    gscr_discard_graph_table();
    gscr_discard_recur_table();
  }
  return 1;
}

int graph_vwin_screen_command(int kind) {
  if (g_video_memory)
    for (int row = kWorkTop; row < kWorkTop + kWorkHeight; ++row)
      for (int x = 0; x < kScreenWidth; ++x) video_write(x, row, kEditorBackground);
  // Kinds other than 0 and 1 all open the editor with 17. A nonzero result keeps the state items,
  // although the work area has already been painted over.
  if (vwin_editor_open(kind == 0 ? 0 : kind == 1 ? 1 : 17) != 0) return 0;
  gscr_clear_state_items();
  return 1;
}
