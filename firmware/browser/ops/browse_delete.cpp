// DELETE: the marked entries in the marking modes, else the entry under the
// cursor, each with its "._" companion file.
#include "firmware/browser/ops/browse_ops.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/storage/sfile_paths/sfile_paths.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
enum DeleteStep { DELETE_NEXT, DELETE_STOP };

// Whether the folder still lists the entry under its name: a name whose
// characters have no calculator code is listed with a stand-in the storage
// cannot find, so its not-found is no sign that the file is gone.
bool still_listed(const StorageUnit* path, const char* full_name) {
  StorageFileInfo info;
  StorageUnit name[kStoragePathLimit + 2] = {};
  int32_t search = -1;
  bool found = false;
  // The name as the pattern: a stand-in's "?" matches its own character.
  for (int r = fls_host_find_first(path, &info, name, &search); r == 0 && !found;
       r = fls_find_next(search, &info, name, 0))
    found = browse_listed_as(name, full_name);
  if (search >= 0) fls_find_close(search);
  return found;
}

DeleteStep delete_entry(const BrowseEntry* e) {
  static char bytes[kStoragePathLimit + 1];
  static StorageUnit wide[kStoragePathLimit + 1];
  if (!browse_entry_path_bytes(e, bytes, wide)) {
    browse_popup_invalid_name();
    return DELETE_STOP;
  }
  int r = fls_delete(wide);
  if (r == FLS_ACCESS_DENIED) {
    browse_popup_protected();
    return DELETE_STOP;
  }
  // A Yes that deleted nothing says why; a file gone already (deleted from
  // the PC meanwhile) needs no word.
  if (r != 0 && still_listed(wide, e->full_name)) {
    browse_report_storage_error(r);
    return DELETE_NEXT;
  }
  // The companion goes with its file, or when the file was gone already;
  // a file that stayed keeps its companion.
  if ((r == 0 || r == FLS_NOT_FOUND) && sfile_companion_exists(bytes)) sfile_companion_delete(bytes);
  return DELETE_NEXT;
}

void delete_marked() {
  bool any = false;
  for (int i = 0; i < g_browse.list.count; ++i)
    if (g_browse.list.entries[i].packed & BROWSE_MARKED) any = true;
  if (!any || popup_yes_no(MSG_DELETE_ALL_THE, MSG_SELECTED_DATA) != KEY_F1) return;
  break_arm();
  sbar_busy_show();
  for (int i = 0; i < g_browse.list.count; ++i) {
    const BrowseEntry& e = g_browse.list.entries[i];
    if (!(e.packed & BROWSE_MARKED) || (e.packed & BROWSE_HEADER)) continue;
    sbar_busy_draw(sbar_busy_tick());
    if (g_break_request.load()) {
      g_break_request = 0;
      err_report(ERR_BREAK);
      return;
    }
    if (delete_entry(&e) == DELETE_STOP) return;
  }
}
}  // namespace

int browse_op_delete() {
  if (!browse_menu_has(BROWSE_DELETE)) return BROWSE_OP_CANCEL;
  if (browse_menu_has(BROWSE_SELECT)) {
    delete_marked();
    return BROWSE_OP_LIST_AGAIN;
  }
  BrowseEntry* e = browse_current();
  if (!e || (e->packed & BROWSE_HEADER)) return BROWSE_OP_CANCEL;
  int answer = g_browse.mode == 1    ? popup_yes_no(MSG_DELETE_NOTERRA_FILE, MSG_DELETE_NOTERRA_FILE + 1)
               : g_browse.mode == 12 ? popup_yes_no(MSG_DELETE_PYTHON_FILE, MSG_DELETE_PYTHON_FILE + 1)
                                     : popup_yes_no(MSG_DELETE_WORD, MSG_SELECTED_DATA);
  if (answer != KEY_F1) return BROWSE_OP_CANCEL;
  delete_entry(e);
  return BROWSE_OP_LIST_AGAIN;
}
