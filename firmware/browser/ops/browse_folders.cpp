// MKFLDR and RENFLDR: a folder made or renamed in the current folder, the
// renamed folder's "._" companion moved along.
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/sfile_paths/sfile_paths.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// Least free space MKFLDR asks for before it tries anything; exactly 4096 passes.
constexpr uint32_t kFolderRoom = 4096;

// Counts a full eight-character name whatever was typed, so a folder path too long for the longest
// name refuses a one-letter name too.
bool fits(const StorageUnit* folder) { return fls_wlen(folder) + kBrowseNameChars < static_cast<int>(kStoragePathLimit); }

// Lists the folder again with the cursor on `name`.
void list_on(const char* name) {
  // The list is read again first, because the index browse_find_name returns must belong to the
  // new list. A name not found there puts the cursor on entry 0.
  browse_list_folder(&g_browse.list, 0);
  int at = browse_find_name(name);
  browse_place_cursor(at >= 0 ? at : 0);
}

// A storage answer that leaves the line open for another name.
bool line_stays_open(int r) {
  switch (r) {
    case -42: case -34: case -33: case -31: case -24: case -23: case -17: case -14: case -13: case -8:
    case -5: case -3: case -1:
      return true;
    default:
      return false;
  }
}

void start_screen(uint32_t title) {
  disp_clear_work_area(7);
  msg_print_cell(1, 1, title);
}
}  // namespace

// The answer steers the loop in make_folder_screen: 0 asks for another name, anything else closes
// the screen. For example -3 shows its message and gives 0, while -12 shows the storage-full box
// and gives KEY_EXIT.
uint32_t browse_make_folder_answer(int r) {
  if (r == 0) return KEY_EXE;
  if (line_stays_open(r)) {
    browse_report_storage_error(r);
    return 0;
  }
  if (r == -12 || r == FLS_WRITE_FAILED) {
    browse_popup_storage_full();
  } else {
    err_report(ERR_MEMORY);
  }
  return KEY_EXIT;
}

namespace {
// The screens keep their name on their own frame: the test menu's chooser
// may open a name line inside their key wait.
uint32_t make_folder_screen() {
  start_screen(MSG_FOLDER_NAME);
  // Declared outside the loop, so a refused name comes back on the line to be edited instead of
  // typed again.
  char name[kBrowseNameChars + 1] = {};
  for (;;) {
    int r = browse_name_line(name, g_browse.mode);
    if (r == -1) return KEY_QUIT;
    if (r == -2) return KEY_EXIT;
    if (!fits(g_browse.path)) {
      browse_popup_invalid_name();
      continue;
    }
    // Too little room: nothing is tried.
    if (g_browse.list.free_space < kFolderRoom) {
      browse_popup_storage_full();
      return KEY_EXIT;
    }
    StorageUnit path[kStoragePathLimit + 1] = {};
    if (!browse_compose(name, path)) {
      browse_popup_invalid_name();
      continue;
    }
    uint32_t last = browse_make_folder_answer(fls_create(path, kStorageModeFolder, nullptr));
    // Only a folder really made changes the list; the cursor then lands on it.
    if (last == KEY_EXE) list_on(name);
    if (last) return last;
  }
}

uint32_t rename_folder_screen() {
  BrowseEntry* e = browse_current();
  // Only a folder entry that is no header can be renamed. Anything else leaves before start_screen
  // clears the work area.
  if (!e || !(e->packed & BROWSE_FOLDER) || (e->packed & BROWSE_HEADER)) return KEY_EXIT;
  char old_name[kBrowseNameBytes];
  // Copied before the name line waits for keys, so the source path does not depend on the entry
  // pointer afterwards.
  std::memcpy(old_name, e->full_name, kBrowseNameBytes);
  start_screen(MSG_RENAME);
  char name[kBrowseNameChars + 1] = {};
  for (;;) {
    int r = browse_name_line(name, g_browse.mode);
    if (r == -1) return KEY_QUIT;
    if (r == -2) return KEY_EXIT;
    // Both paths are built afresh and zeroed on each turn, so nothing of a refused name remains in
    // them.
    StorageUnit from[kStoragePathLimit + 1] = {}, to[kStoragePathLimit + 1] = {};
    if (!fits(g_browse.path) || !browse_compose(old_name, from) || !browse_compose(name, to)) {
      browse_popup_invalid_name();
      continue;
    }
    // From here r holds the storage result, no longer the name line's.
    r = fls_rename(from, to);
    if (r == 0) {
      static char old_bytes[kStoragePathLimit + 1], new_bytes[kStoragePathLimit + 1];
      static char old_companion[kStoragePathLimit + 1], new_companion[kStoragePathLimit + 1];
      // The length plus one takes the closing 0 along.
      fls_wide_to_narrow(fls_wlen(from) + 1, old_bytes, from);
      fls_wide_to_narrow(fls_wlen(to) + 1, new_bytes, to);
      // These buffers are static and still hold the paths of the previous rename.
      std::memset(old_companion, 0, sizeof old_companion);
      std::memset(new_companion, 0, sizeof new_companion);
      // Reached only after the folder itself was renamed, so a refused rename leaves the companion
      // under its old name. The companion step does not alter the answer, which is KEY_EXE either
      // way.
      if (sfile_companion_exists(old_bytes) && sfile_companion_path(old_bytes, old_companion) &&
          sfile_companion_path(new_bytes, new_companion)) {
        auto a = fls_path_from_text(old_companion);
        auto b = fls_path_from_text(new_companion);
        fls_rename(a.data(), b.data());
      }
      list_on(name);
      return KEY_EXE;
    }
    // A name already taken keeps the line open with the typed text, so the user can change it.
    if (r == FLS_EXISTS || r == FLS_TOO_MANY_FILES) {
      browse_popup_invalid_name();
    } else if (r == FLS_WRITE_FAILED) {
      browse_popup_storage_full();
      // Full storage closes the screen, as it does in MKFLDR, since another name would not help.
      return KEY_EXIT;
    } else if (line_stays_open(r)) {
      browse_report_storage_error(r);
    }
  }
}
}  // namespace

uint32_t browse_op_make_folder() {
  // browse_screen_begin hands out a pointer to the menu inside keys, so keys must live until
  // browse_screen_end. The screen is a function of its own so that each of its returns passes
  // through that call.
  BrowseScreenKeys keys;  // its menu is installed while the screen waits
  browse_screen_begin(&keys);
  uint32_t last = make_folder_screen();
  browse_screen_end(&keys);
  return last;
}

uint32_t browse_op_rename_folder() {
  BrowseScreenKeys keys;
  browse_screen_begin(&keys);
  uint32_t last = rename_folder_screen();
  browse_screen_end(&keys);
  return last;
}
