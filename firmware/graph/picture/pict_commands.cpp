// The picture-file commands of the graph screens' menus: save the screen
// as a picture, open a picture as the background, and copy the background
// picture to a file of the user's choice with the current view window;
// the files are chosen in the file browser.
#include "firmware/browser/browse.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
constexpr uint32_t kKeyOpen = 945;

bool chosen(uint32_t key) { return key == KEY_EXE || key == kKeyOpen; }

bool is_protected(StoragePath path) {
  const int bits = fls_get_attributes(path);
  return bits > 0 && (bits & 1);
}

void show(int result) { gscr_report_error(result); }

// The copy's StorageError as its error box.
int copy_code(int r) {
  if (r >= 0) return 0;
  if (r == FLS_WRITE_FAILED) return ERR_STORAGE_MEMORY_FULL;
  if (r == FLS_NOT_FOUND || r == FLS_BAD_PATH || r == FLS_ACCESS_DENIED || r == FLS_EXISTS) return ERR_NO_FILE;
  return ERR_MEMORY;
}
}  // namespace

void gscr_pict_file_command(GraphScreen* screen, uint32_t* code) {
  if (!code) return;
  StorageUnit path[kStoragePathLimit + 1] = {};
  int result = 0;
  if (*code == KEY_PICT_SAVE_AS) {
    if (!chosen(browse_select_save(path, 4))) return;
    int declined = 0;
    result = graph_pict_save_file(screen, path, &declined, 0);
  } else if (*code == KEY_PICT_OPEN || *code == KEY_PICT_OPEN_PICT) {
    if (!chosen(pict_choose_file(*code, path))) return;
    // A picture that cannot be read is shown as damaged data.
    result = graph_pict_load_file(path, &g_graph_background) < 0 ? ERR_DATA : 0;
  } else {
    return;
  }
  show(result);
  if (screen) graph_refresh_screen(screen);
}

int graph_background_from_file() {
  if (g_setup_record[SETUP_BACKGROUND] == 0) return 0;
  StorageUnit source[kBackgroundPathUnits] = {};
  if (!graph_background_source(source)) return 0;
  StorageUnit target[kStoragePathLimit + 1] = {};
  if (!chosen(browse_select_save(target, 4))) return 0;
  StorageFileInfo info;
  if (fls_stat(target, &info) >= 0) {
    if (is_protected(target) || !popup_overwrite_question(target)) return 0;
  }
  // The copy replaces the target only once it is complete.
  if (!fls_path_equal(source, target)) {
    int saved = 0;
    const int copied = fls_copy_file_told(source, target, &saved);
    if (const int r = saved ? saved : copy_code(copied)) {
      show(r);
      // A copy in place whose folder was not synced is the background.
      if (!fls_save_in_place(r)) return r;
    }
  }
  uint8_t window[kViewWindowSize];
  if (vwin_read(window) != 0 || graph_pict_store_vwin(target, window) != 0) return 0;
  g_setup_record[SETUP_BACKGROUND] = kBackgroundFile;
  var_store_background(target);
  return 0;
}
