// The SETUP screen's loop: moving among the items, the option keys of the
// selected item, and what is saved on entry and put back on leaving.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_state.h"
#include "firmware/system_screens/setupscreen/setup_graphing.h"
#include "firmware/system_screens/setupscreen/setup_items.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "registry/label_ids.h"

namespace {
constexpr uint16_t kFamiliesOff = 231;
constexpr uint32_t kNextPageCode = 200;  // F6 of a paged item; no option has it
constexpr int kKeysPerPage = 4, kPages = 3;
constexpr uint32_t kGraphRight = 383, kGraphBottom = 191;

// One call of the screen: what it found and puts back on leaving, and the
// menu records it installs. The records stay installed while the call runs
// (the key reader and the bar read them in place) and belong to it: the test
// menu's SETUP may run while an application's call waits for a key.
struct Call {
  FkeyMenu records[kPages];
  const FkeyMenu* menus[kPages];
  int16_t contexts[FAM_COUNT];
  uint16_t families;
  uint32_t status;
  uint8_t colour1, colour2;
  CursorState cursor;
  GraphCursorState graph;
};

void enter(Call& s) {
  fkey_get_contexts(s.contexts);
  fkey_save_menus(0, kPages - 1, s.menus);
  s.families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  s.status = disp_status_state(2, 0, &s.colour1, &s.colour2);
  uint8_t c1 = s.colour1, c2 = s.colour2;
  disp_status_state(3, 3, &c1, &c2);
  sbar_mark_dirty();
  disp_save_cursor(&s.cursor);
  s.graph = g_graph_cursor;
  for (int i = 0; i < kPages; ++i) {
    s.records[i] = {};
    fkey_set_menu(i, &s.records[i]);
  }
  fkey_open_level(0);
}

void leave(Call& s) {
  fkey_close_level();
  fkey_restore_menus(0, kPages - 1, s.menus);
  fkey_set_contexts(s.contexts);
  g_fkey_family_disable = s.families;
  disp_status_state(3, s.status, &s.colour1, &s.colour2);
  sbar_mark_dirty();
  disp_restore_cursor(&s.cursor);
  g_graph_cursor = s.graph;
  if (g_graph_cursor.x > kGraphRight) g_graph_cursor.x = kGraphRight;
  if (g_graph_cursor.y > kGraphBottom) g_graph_cursor.y = kGraphBottom;
}

// Application menus 0-2 from the item's keys: one page, or pages of four
// with F6 turning to the next.
void install_keys(Call& call, uint8_t item, bool no_keys) {
  const SetupItemDef* d = setup_item_def(item);
  int count = d && !no_keys ? d->key_count : 0;
  bool paged = count > 5;
  for (int page = 0; page < kPages; ++page) {
    FkeyMenu& m = call.records[page];
    m = {};
    int per_page = paged ? kKeysPerPage : 5;
    for (int k = 0; k < per_page; ++k) {
      int i = page * per_page + k;
      if ((page > 0 && !paged) || i >= count) break;
      m.entry[k] = {d->keys[i].label, FKEY_CTRL, d->keys[i].option};
    }
    if (paged) m.entry[5] = {LABEL_NEXT_PAGE, FKEY_CTRL, kNextPageCode};
    fkey_set_menu(page, &m);
  }
  fkey_replace_level(0);
}
}  // namespace

void setup_move(uint32_t key, int count, int* first, int* selected) {
  if (key == KEY_DOWN) {
    if (*selected + 1 >= count) *selected = *first = 0;
    else if (++*selected >= *first + kSetupRowCount)
      ++*first;
  } else if (key == KEY_UP) {
    if (*selected == 0) {
      *selected = count - 1;
      *first = count > kSetupRowCount ? count - kSetupRowCount : 0;
    } else if (--*selected < *first) {
      *first = *selected;
    }
  }
}

void var_set_setup_byte20(uint8_t value) { setup_set_shift_state(value); }

int app_setup_screen(const char* folder, int32_t* changed) {
  if (changed) *changed = 0;
  const SetupItemList* list = setup_list_for(folder);
  if (!list || list->count == 0) return SETUP_LEFT_EXE;
  // "All" lists the dual screen settings without their keys.
  const bool all = list == &kSetupItemLists[kSetupListCount - 1];
  Call call;
  enter(call);
  int first = 0, selected = 0, page = 0, result = SETUP_LEFT_EXE;
  bool any_change = false, redraw_keys = true;
  for (;;) {
    setup_draw_rows(list->items, list->count, first, selected);
    const uint8_t item = list->items[selected];
    if (redraw_keys) {
      install_keys(call, item, all && item == SETUP_DUAL_SCREEN);
      page = 0;
      redraw_keys = false;
    }
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;  // characters do nothing here
    if (code == KEY_EXE || code == KEY_EXIT || code == KEY_QUIT) {
      result = code == KEY_EXE ? SETUP_LEFT_EXE : code == KEY_EXIT ? SETUP_LEFT_EXIT : SETUP_LEFT_QUIT;
      break;
    }
    if (code == KEY_DOWN || code == KEY_UP) {
      setup_move(code, list->count, &first, &selected);
      redraw_keys = true;
    } else if (code == kNextPageCode) {
      page = (page + 1) % kPages;
      fkey_replace_level(page);
    } else if (code >= 1 && code < kSetupOptionCount) {
      if (setup_apply_option(item, static_cast<uint8_t>(code))) any_change = true;
    }
  }
  if (any_change) gscr_clear_state_items();
  leave(call);
  if (changed) *changed = any_change ? 1 : 0;
  return result;
}
