// SAVE-AS and LOAD: a program as a text file of the storage memory and back.
// A failed save removes the folders it made; a failed load leaves the
// earlier program of the name as it was.
#include <cstring>
#include <string>

#include "firmware/browser/browse.h"
#include "firmware/capture/capture.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/fls/fls_names.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr char kBackupFolder[] = "@APLWORK";
constexpr int kOpenKey = 945;
// The caption's bytes of a name and of a chosen file's whole name.
constexpr int kNameBytes = 13, kFileNameBytes = 17;

// The caption: a host file name, or a program name of the name keys' plain
// letters, cut to `bytes`, then `tail`.
void transfer_name(const char* name, int bytes = kNameBytes, const char* tail = ".txt") {
  g_transfer_name[0] = 0;
  transfer_caption_add(g_transfer_name, name, kCaptionWhole, bytes);
  transfer_caption_add(g_transfer_name, tail);
}

// A file's protection shows before anything is written (the export itself
// keeps the old file whole until the new one is complete).
bool protected_file(StoragePath path) {
  StorageReplace probe;
  int r = fls_replace_open(path, &probe);
  if (r == 0) fls_replace_abandon(&probe);
  return r == FLS_ACCESS_DENIED;
}

void clear_status() {
  sbar_clear_title(1);
  uint8_t c1 = 7, c2 = 7;
  disp_status_state(2, 0, &c1, &c2);  // the bar keeps its colours
  disp_status_state(3, 3, &c1, &c2);
  sbar_mark_dirty();
}

// Puts the backup of a replaced program back into "system".
void restore(const char* name, bool backed_up) {
  if (!backed_up) return;
  if (mm_copy_item(kBackupFolder, name, kPyProgramFolder, name) != MM_OK) {
    // The backup stays where it is: losing both copies helps nobody.
    err_show_box(ERR_MEMORY, 1);
    return;
  }
  mm_delete_item(kBackupFolder, name);
}
}  // namespace

void pyapp_program_save_text(PyListWindow* w) {
  if (!w || !w->selected) return;
  const PyListEntry* e = w->selected;
  char name[9] = {};
  std::memcpy(name, e->name, 8);
  if (e->password[0]) {
    pyapp_transfer_result_box(2, nullptr, nullptr, 0);
    return;
  }
  uint8_t file_name[3 * kProgNameMax + 1] = {};
  fls_host_file_name(reinterpret_cast<const uint8_t*>(name), file_name);
  int flags = 0;
  StorageUnit path[kStoragePathLimit] = {};
  int answer = pyapp_text_destination(&flags, path, file_name);
  if (answer == 2) return;
  uint32_t size = 0;
  uint8_t* text = pyapp_program_data(name, &size);
  if (!text) {
    pyapp_undo_folders(flags, path);
    pyapp_transfer_error(PROG_MISSING_ARGUMENT);
    return;
  }
  int mode = text[-2] == 1 ? PROG_MODE_BASE : PROG_MODE_RUN;
  uint32_t length = 0;
  int r = prog_write_text(nullptr, &length, text, size - 11, mode, nullptr);
  if (r != PROG_OK) {
    pyapp_undo_folders(flags, path);
    pyapp_transfer_error(r);
    return;
  }
  if (!pict_check_space(path, length)) {
    pyapp_undo_folders(flags, path);
    err_show_box(ERR_STORAGE_MEMORY_FULL, 1);
    return;
  }
  if (answer == 1 && protected_file(path)) {
    pyapp_undo_folders(flags, path);
    popup_message_numbers(MSG_PROTECTED1, MSG_PROTECTED2, MSG_PROTECTED3, 0);
    return;
  }
  transfer_name(reinterpret_cast<const char*>(file_name));
  // The program's bytes may move while the popup draws: copy them first.
  std::string copy(reinterpret_cast<const char*>(text), size - 11);
  r = prog_text_export(path, reinterpret_cast<const uint8_t*>(copy.data()), size - 11, mode, &length);
  if (r == FLS_SAVE_NOT_SYNCED) {  // in place, its folder not yet synced: said so
    pyapp_transfer_error(r);
    return;
  }
  if (r != PROG_OK) {
    pyapp_undo_folders(flags, path);
    pyapp_transfer_error(r);
    return;
  }
  pyapp_transfer_result_box(1, g_transfer_name, nullptr, 0);
}

int pyapp_program_load_text(PyListWindow* w) {
  StorageUnit path[kStoragePathLimit] = {};
  char name[9] = {};
  ProgTextMeasure measure;
  for (;;) {
    path[0] = 0;
    uint32_t key = browse_select_file(nullptr, path, 2, 0, 0);
    if (key != kOpenKey && key != KEY_EXE) return 0;
    clear_status();
    measure = ProgTextMeasure{};
    int r = prog_text_measure(path, &measure);
    if (r != PROG_OK) {
      pyapp_transfer_error(r);
      return 0;
    }
    const StorageUnit* slash = fls_wrfind(path, '\\');
    const StorageUnit* file = slash ? slash + 1 : path;
    char narrow[kStoragePathLimit] = {};
    fls_wide_to_narrow(fls_wlen(file), narrow, file);
    transfer_name(narrow, kFileNameBytes, "");
    if (const char* dot = str_find_last_dot(narrow)) narrow[dot - narrow] = 0;
    uint8_t calc[kStoragePathLimit] = {};
    bool valid = std::strlen(narrow) <= kProgNameMax &&  // path
                 fls_calc_name_from_file(reinterpret_cast<const uint8_t*>(narrow), calc) == 0 &&
                 pyapp_program_name_valid(reinterpret_cast<const char*>(calc));
    if (valid) {
      std::memcpy(name, calc, pylist_name_length(reinterpret_cast<const char*>(calc)));
      break;
    }
    if (pyapp_program_name_dialog(name, w, 0, 1, nullptr, path) == 0) {
      transfer_name(name);
      break;
    }
  }
  MmItemInfo old{};
  bool had_old = mm_find_item(kPyProgramFolder, name, &old) == MM_OK;
  uint8_t mode = measure.mode == PROG_MODE_BASE ? 1 : 0;
  if (had_old && measure.mode == PROG_MODE_NONE && old.size > 8) mode = mm_area()[old.data + 8];
  bool backed_up = false;
  if (had_old) {
    if (mm_free_space() < old.size + 20) {
      err_show_box(ERR_MEMORY, 1);
      return 0;
    }
    mm_delete_item(kBackupFolder, name);
    if (mm_find_folder(kBackupFolder, nullptr) != MM_OK && mm_create_folder(kBackupFolder, nullptr) != MM_OK) {
      err_show_box(ERR_MEMORY, 1);
      return 0;
    }
    // Without a backup the program stays: a failed load must not lose it.
    if (mm_copy_item(kPyProgramFolder, name, kBackupFolder, name) != MM_OK) {
      err_show_box(ERR_MEMORY, 1);
      return 0;
    }
    backed_up = true;
    mm_delete_item(kPyProgramFolder, name);
  }
  uint32_t text_size = measure.length ? measure.length : 1;
  uint32_t item_size = ((text_size + 14) & ~3u);
  if (mm_free_space() < item_size + 20) {
    err_show_box(ERR_MEMORY, 1);
    restore(name, backed_up);
    return 0;
  }
  uint8_t header[kProgHeader] = {};
  header[8] = mode;
  if (mm_write_item(kPyProgramFolder, name, kPyProgramType, item_size, nullptr) != MM_OK ||
      mm_overwrite_bytes(kPyProgramFolder, name, 0, kProgHeader, header) != MM_OK) {
    err_show_box(ERR_MEMORY, 1);
    restore(name, backed_up);
    return 0;
  }
  // The converter writes into a buffer of its own: main memory may move
  // under the progress popup.
  std::string tokens(text_size, '\0');
  uint32_t length = 0;
  int file_mode = PROG_MODE_NONE;
  int r = prog_text_import(path, reinterpret_cast<uint8_t*>(tokens.data()), text_size, &length, &file_mode);
  if (r == PROG_OK && length > 0 &&
      mm_overwrite_bytes(kPyProgramFolder, name, kProgHeader, length, tokens.data()) != MM_OK)
    r = PROG_WRITE_ERROR;
  if (r != PROG_OK) {
    pyapp_transfer_error(r);
    mm_delete_item(kPyProgramFolder, name);
    restore(name, backed_up);
    return 0;
  }
  if (backed_up) mm_delete_item(kBackupFolder, name);
  if (w) {
    pylist_load_window(name, w, 0, 1);
    pylist_load_window(nullptr, w, 1, 1);
    w->selected = w->shown = w->first;
  }
  pyapp_transfer_result_box(0, nullptr, nullptr, 0);
  return 1;
}
