// COPY: the marked files and folders of a storage-memory list imported
// into main memory, folders walked three levels deep.
#include "firmware/browser/ops/browse_ops.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/storage/memimport/memimport.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kTreeDepth = 3;
// browse_copy_tree hands either code up through its levels unchanged; browse_op_copy ends on the
// first without a message and reports the second as a break.
constexpr int kStopQuietly = -13, kAborted = 1;

// Also advances the busy sign, so it is called once per item. A request is cleared when seen, so
// the caller must act on a true result.
bool break_pressed() {
  sbar_busy_draw(sbar_busy_tick());
  if (!g_break_request.load()) return false;
  g_break_request = 0;
  return true;
}

bool has_question_mark(const StorageUnit* p) {
  for (int i = 0; p[i] && p[i] != 0xFFFF; ++i)
    if (p[i] == '?') return true;
  return false;
}

// After one of these the folder is listed again.
bool relist_error(int r) {
  switch (r) {
    case -42: case -33: case -31: case -24: case -23: case -17: case -8: case -5: case -3:
      return true;
    default:
      return false;
  }
}
}  // namespace

// A file with a bad magic is reported here, and the distinct return code lets callers go on with
// the next file without a second message.
int browse_import_file(StoragePath path) {
  int r = sfile_import_memory_file(path, 1, nullptr);
  if (r != kImportBadMagic) return r;
  // The Invalid Type box's blank first line stands in for its third.
  popup_message_lines(MSG_ERR_INVALID_TYPE, MSG_ERR_INVALID_TYPE + 1, MSG_ERR_INVALID_TYPE, MSG_PRESS_EXIT);
  return kBrowseImportRefused;
}

int browse_copy_tree(const StorageUnit* folder, int action, int depth) {
  // Too deep a folder counts as success, so its contents are left out without stopping the copy.
  // With a marked folder at level 1, two levels of subfolders are still walked.
  if (depth > kTreeDepth) return 0;
  int n = fls_wlen(folder);
  if (n + 4 >= static_cast<int>(kStoragePathLimit)) return 0;
  // Each level's names live in static storage: the import waits for keys.
  static StorageUnit patterns[kTreeDepth + 1][kStoragePathLimit + 4];
  // One row per depth: the recursive call below fills the next row, so this level's folder path
  // and search name survive it.
  static StorageUnit names[kTreeDepth + 1][kStoragePathLimit + 2];
  static StorageUnit paths[kTreeDepth + 1][kStoragePathLimit + 2];
  StorageUnit* pattern = patterns[depth];
  fls_wcopy(folder, pattern);
  const char* tail = "\\*.*";
  for (int i = 0; i < 4; ++i) pattern[n + i] = static_cast<uint8_t>(tail[i]);
  pattern[n + 4] = 0;
  StorageFileInfo info;
  int32_t search = -1;
  int result = 0;
  for (int r = fls_host_find_first(pattern, &info, names[depth], &search); r == 0 && result == 0;
       r = fls_find_next(search, &info, names[depth], 0)) {
    uint16_t type = info.type & 0x0F;
    if (type == FLS_TYPE_DOT || type == FLS_TYPE_DOTDOT || type == FLS_TYPE_VOLUME) continue;
    int len = fls_wlen(names[depth]);
    // A path that would not fit, with its separator and end mark, is passed over rather than cut.
    if (n + 1 + len >= static_cast<int>(kStoragePathLimit)) continue;
    StorageUnit* path = paths[depth];
    fls_wcopy(folder, path);
    path[n] = '\\';
    fls_wcopy(names[depth], path + n + 1);
    if (has_question_mark(path)) continue;
    if (break_pressed()) {
      result = kAborted;
      break;
    }
    int r2 = type == FLS_TYPE_FOLDER ? browse_copy_tree(path, action, depth + 1) : browse_import_file(path);
    // A refused file does not stop its siblings; another nonzero result ends this loop and those
    // of the levels above.
    if (r2 != 0 && r2 != kBrowseImportRefused) result = r2;
  }
  // Reached after a break or an error too, so each level closes the search it opened.
  if (search >= 0) fls_find_close(search);
  return result;
}

int browse_op_copy() {
  if ((g_browse.list.kind & 0x0F) != 1) return BROWSE_OP_CANCEL;
  break_arm();
  sbar_busy_show();
  static StorageUnit path[kStoragePathLimit + 1];
  int last = 0;
  for (int i = 0; i < g_browse.list.count; ++i) {
    const BrowseEntry& e = g_browse.list.entries[i];
    if (!(e.packed & BROWSE_MARKED) || (e.packed & BROWSE_HEADER)) continue;
    if (break_pressed()) {
      err_report(ERR_BREAK);
      break;
    }
    // A name that cannot be composed costs only its own entry; the loop goes on.
    if (!browse_compose(e.full_name, path)) {
      browse_popup_invalid_name();
      continue;
    }
    // Folders are walked from their own level: a marked folder is level 1.
    int r = (e.packed & BROWSE_FOLDER) ? browse_copy_tree(path, 0, 1) : browse_import_file(path);
    if (r == 0 || r == kBrowseImportRefused) continue;
    if (r == kStopQuietly) break;
    if (r == kAborted) {
      err_report(ERR_BREAK);
      break;
    }
    browse_report_storage_error(r);  // the copy gives up on a storage error
    last = r;
    break;
  }
  // Only a storage error sets last; after a full copy or a break it is 0, which gives
  // BROWSE_OP_CANCEL.
  return relist_error(last) ? BROWSE_OP_LIST_AGAIN : BROWSE_OP_CANCEL;
}
