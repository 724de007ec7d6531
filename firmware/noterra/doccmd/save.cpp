// Saving "NOTR1" to its storage file: in place, under a newer extension
// (".g1e" and ".g2e" files become ".g3e"), or under a new name.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/fls/fls_replace.h"
#include "registry/key_codes.h"

namespace {
constexpr uint32_t kTitleBytes = 8;

// The path as it was when the save began. It serves both for undoing a save as and as the previous
// name given to the saver.
StorageUnit g_path_copy[kNotrPathUnits];
NotrLineBuffer g_title;

// The extension's dot in the last component of doc_path, or -1.
int extension_dot() {
  const StorageUnit* path = g_notr_state.doc_path;
  const int length = fls_wlen(path);
  // Stopping at the backslash keeps a dot in a folder name from being taken for an extension.
  for (int i = length - 1; i >= 0 && path[i] != '\\'; --i)
    if (path[i] == '.') return i;
  return -1;
}

// A three-character extension whose middle character is below '3'.
bool older_extension() {
  const int dot = extension_dot();
  // The dot and three characters make 4. For "A.g2e" the length is 5 and the dot is at 1, and the
  // character at 3 is '2', so the extension counts as older.
  if (dot < 0 || fls_wlen(g_notr_state.doc_path) - dot != 4) return false;
  return g_notr_state.doc_path[dot + 2] < '3';
}

void set_title(const char* text) {
  std::memset(&g_title, 0, sizeof g_title);
  std::memset(g_title.colors, kNotrPlainColor, sizeof g_title.colors);
  // The limit of 9 leaves room for 8 bytes of title and the terminator.
  str_copy_text(reinterpret_cast<char*>(g_title.text), static_cast<int>(kTitleBytes) + 1, text);
  notr_replace_strip(nullptr, 0, notr_desc(kNotrKindTitle, 384, 24), &g_title);
}

void restore_path() { std::memcpy(g_notr_state.doc_path, g_path_copy, sizeof g_path_copy); }

bool file_exists(StoragePath path) {
  const StorageHandle handle = fls_open(path, 1);
  // A failed open of whatever cause counts as no such file, and then no overwrite question is
  // asked.
  if (handle < 0) return false;
  fls_close(handle);
  return true;
}
}  // namespace

uint32_t notr_save_document(uint32_t code) {
  NotrState& s = g_notr_state;
  // Must come before the name dialog, which overwrites doc_path when a name is accepted.
  std::memcpy(g_path_copy, s.doc_path, sizeof g_path_copy);
  const bool save_as = code == kNotrSaveAs;
  bool in_place = !save_as && (extension_dot() < 0 || !older_extension());
  char old_title[kTitleBytes + 1] = {};
  if (save_as) {
    // No path to restore here, since the dialog changes doc_path only when it returns KEY_EXE.
    if (notr_ask_file_name() != KEY_EXE) return 0;
    if (file_exists(s.doc_path) && notr_confirm(kNotrConfirmOverwrite) != KEY_EXE) {
      restore_path();
      return 0;
    }
    // Kept before set_title() replaces strip 0, so that a failed save can put it back. Without a
    // text in strip 0 it stays empty.
    if (const char* title = notr_strip_text(0)) str_copy_text(old_title, static_cast<int>(sizeof old_title), title);
    char title[kTitleBytes + 1];
    notr_make_title(title);
    set_title(title);
    in_place = false;
  } else if (!s.modified) {
    // An unmodified document counts as saved, and its older extension is left as it is.
    return 1;
  }
  if (!in_place) {
    const int dot = extension_dot();
    if (dot < 0) return 0;
    StorageUnit& middle = s.doc_path[dot + 2];
    if (middle == '1' || middle == '2') middle = '3';
    g_setup_record[SETUP_INPUT_MODE] = 0;
  }
  // The end word holds the item size just while the saver runs. It is cleared before the result is
  // looked at, so success and failure both leave it at 0.
  notr_dir_set_end();
  const uint32_t r = sfile_save_notr_document(s.doc_path, kPackModeFile, g_path_copy, 0);
  notr_dir_clear_end();
  // The test accepts some nonzero results too, so r alone does not tell whether the file was
  // written.
  if (fls_save_in_place(static_cast<int>(r))) {
    // In place though its folder was not synced: saved, and the user told.
    if (r) kern_report_or_strip_return(r);
    // The other codes leave the modified flag set.
    if (code == kNotrSave || save_as) s.modified = 0;
    // The answer is ignored: the file is already written, and a nearly full storage does not turn
    // the save into a failure.
    notr_check_storage_space();
    return 1;
  }
  kern_report_or_strip_return(r);
  if (save_as) {
    set_title(old_title);
    restore_path();
  }
  return 0;
}
