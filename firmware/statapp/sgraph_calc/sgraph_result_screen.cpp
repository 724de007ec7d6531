// The result screens' key loop (list editor and graph screen).
#include "firmware/statapp/sgraph_calc/sgraph_result_screen.h"

#include <cstring>

#include "firmware/graph/run/background_setting.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/menu_families/menus.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "firmware/statapp/sgraph_calc/sgraph_calc_screens.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regcopy.h"
#include "firmware/statapp/sgraph_results/sgraph_results.h"
#include "registry/label_ids.h"

namespace {
// Shows a calculation's result and turns keys into screen codes for the caller. One loop serves
// both flavours: it redraws, reads a key, scrolls on UP and DOWN, and hands other keys to list_key
// or graph_key. Their answer kStay keeps the loop going; any other value ends it. The menus are
// saved before the loop and restored after it, so a key handler must return a code and not leave
// by another way.
constexpr uint32_t kActionCopy = 1, kActionDraw = 2;
constexpr uint16_t kListDisable = 0x87, kGraphDisable = 0xC7;
constexpr int16_t kListShift = 2, kGraphShift = 6;
constexpr int kStay = 1;  // no screen code: the loop goes on

bool picture_plot() { return kern_is_current_app("@PICTPLT") != 0; }
bool setup_offered() { return kern_is_current_app("@STAT") || kern_is_current_app("@SSHEET"); }

int background_setting() {
  char folder[9];
  // The folder name is cut at eight characters; the ninth byte copied is overwritten by the
  // terminator.
  std::memcpy(folder, g_kern_app_folder, sizeof folder);
  folder[8] = 0;
  return pict_background_setting(folder);
}

void draw(int kind, int first, int total) {
  // The regression display gets no total and replaces all the steps below, which clear the screen
  // and draw bar, title and rows for the other two kinds.
  if (sgraph_calc_is_regression(kind)) {
    sgraph_show_regression(kind, first);
    return;
  }
  disp_fill_rows(0, palette_colour(7));
  fkey_draw_bar();
  sgraph_result_title(kind);
  if (kind == kResultOneVar)
    sgraph_show_one_var(first, total);
  else
    sgraph_show_two_var(first, total);
}

// A key of the list editor's screen.
int list_key(uint32_t key, int kind) {
  const bool regression = sgraph_calc_is_regression(kind);
  switch (key) {
    case KEY_EXIT:
      return kCalcScreenExit;
    case KEY_EXE:
      return kCalcScreenExe;
    case KEY_AC:
      return kCalcScreenAc;
    case KEY_QUIT:
      return kCalcScreenQuit;
    case kActionDraw:
      return kCalcDraw;
    case kActionCopy:
      // COPY does nothing for the other kinds, and of the copy's answers just -1 closes the
      // screen.
      if (regression && sgraph_copy_regression(kind) == -1) return kCalcCancelled;
      return kStay;
    case KEY_VWIN:
      return popup_vwin_memory(0) == 0 ? kCalcLeft : kStay;
    case KEY_SETUP:
      // The application is tested first, so elsewhere SET UP opens nothing and the screen stays.
      return setup_offered() && background_setting() == 1 ? kCalcLeft : kStay;
    default:
      return kStay;
  }
}

// A key of the graph screen's result screen.
int graph_key(uint32_t key, int kind) {
  const bool regression = sgraph_calc_is_regression(kind);
  switch (key) {
    // EXE does the same as DRAW here, while the list editor has a separate code for it.
    case KEY_EXE:
    case kActionDraw:
      return kCalcDraw;
    case KEY_EXIT:
      return kCalcLeft;
    case KEY_QUIT:
      return kCalcCancelled;
    case kActionCopy:
      if (regression && sgraph_copy_regression(kind) == -1) return kCalcCancelled;
      return kStay;
    case KEY_GRAPH_TABLE:
      return kCalcToggle;
    case KEY_VWIN:
      // Picture Plot gets the key code itself as the answer, and no popup opens here.
      if (picture_plot()) return static_cast<int>(KEY_VWIN);
      // An answer of 0 from the popup ends the screen with kCalcRebuild, where the list editor's
      // screen gives kCalcLeft.
      return popup_vwin_memory(0) == 0 ? kCalcRebuild : kStay;
    case KEY_SETUP:
      if (picture_plot()) return static_cast<int>(KEY_SETUP);
      return background_setting() == 1 ? kCalcRebuild : kStay;
    default:
      return kStay;
  }
}
}  // namespace

int sgraph_result_screen(int kind, bool from_graph) {
  const bool regression = sgraph_calc_is_regression(kind);
  StatScreenSave saved;
  stat_screen_save(&saved, from_graph ? kGraphDisable : kListDisable);
  fkey_build_shift_menus(from_graph ? kGraphShift : kListShift);
  FkeyMenu menu = {};
  if (from_graph) {
    // Entries count from 0, so COPY is on the fifth key beside DRAW on the sixth; the list
    // editor's screen has COPY on the sixth.
    if (regression) menu.entry[4] = {LABEL_COPY, FKEY_CTRL, kActionCopy};
    menu.entry[5] = {LABEL_DRAW, FKEY_CTRL, kActionDraw};
  } else if (regression) {
    menu.entry[5] = {LABEL_COPY, FKEY_CTRL, kActionCopy};
  }
  fkey_set_menu(0, &menu);
  fkey_open_level(0);
  const int total = sgraph_result_title(kind);
  int first = 1, result = kStay;
  while (result == kStay) {
    draw(kind, first, total);
    uint32_t key = 0;
    // A nonzero answer gives no key to handle; the screen is drawn again and the next one awaited.
    if (key_read(&key, 0, nullptr)) continue;
    if (key == KEY_UP) {
      if (first > 1) --first;
    } else if (key == KEY_DOWN) {
      // The first row stops at total - 5: with 13 rows it goes no further than 8, and with six or
      // fewer it stays at 1.
      if (first < total - 5) ++first;
    } else {
      result = from_graph ? graph_key(key, kind) : list_key(key, kind);
    }
  }
  stat_screen_restore(&saved);
  return result;
}
