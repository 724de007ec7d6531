// Where program text files go: the folders "\\fls0\@MainMem\PROGRAM" made
// on demand (and removed again when a transfer fails), the overwrite
// question, and LOAD's rename of a chosen text file with its "._" companion.
#include <cstring>
#include <string>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/fls/fls_names.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
const char kMainMem[] = "\\\\fls0\\@MainMem";
const char kProgramFolder[] = "\\PROGRAM";

void append(StorageUnit* path, const char* text) {
  int n = fls_wlen(path);
  // Text that does not fit is cut so that the terminator still has a place. Reading the bytes as
  // unsigned keeps values from 0x80 up from turning into large units by sign extension.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && n < static_cast<int>(kStoragePathLimit) - 1; ++p)
    path[n++] = *p;
  path[n] = 0;
}

// 0 made, 1 there already as a folder, 2 refused (undone, reason shown).
int make_folder(StorageUnit* path, int* flags, int bit, StorageUnit* whole) {
  // The bit is set only for a folder made by this call, so a later undo leaves folders that were
  // there before.
  int r = fls_create(path, kStorageModeFolder, nullptr);
  if (r == 0) {
    *flags |= bit;
    return 0;
  }
  if (r == FLS_EXISTS) {
    StorageFileInfo info{};
    // The name may also belong to a plain file, which cannot hold the program files, so only a
    // folder counts as already there.
    if (fls_stat(path, &info) == 0 && info.type == FLS_TYPE_FOLDER) return 1;
    pyapp_undo_folders(*flags, whole);
    err_show_box(ERR_ALREADY_EXISTS, 1);
    return 2;
  }
  pyapp_undo_folders(*flags, whole);
  switch (r) {
    case -12:
    case FLS_WRITE_FAILED:
      err_show_box(ERR_STORAGE_MEMORY_FULL, 1);
      break;
    case -1: case -3: case -5: case -8: case -14: case -17: case -23: case -24:
    case -31: case -33: case -34: case -42:
      fls_report_error(r);
      break;
    default:
      err_show_box(ERR_MEMORY, 1);
      break;
  }
  return 2;
}

bool exists(StoragePath path) {
  StorageFileInfo info{};
  return fls_stat(path, &info) == 0;
}

void show_protected() { popup_message_numbers(MSG_PROTECTED1, MSG_PROTECTED2, MSG_PROTECTED3, 0); }
}  // namespace

// Bit 2 stands for PROGRAM and bit 1 for the folder around it. With flags 3 the inner folder goes
// first, so the outer one no longer contains it when its turn comes.
void pyapp_undo_folders(int flags, StorageUnit* path) {
  if (!path) return;
  std::basic_string<StorageUnit> p(path, fls_wlen(path));
  if (flags & 2) {
    // PROGRAM: the path up to its folder's name.
    size_t at = p.find(std::basic_string<StorageUnit>(kProgramFolder, kProgramFolder + 8));
    if (at != std::string::npos) {
      // The cut keeps everything up to the end of the 8 units of "\PROGRAM". In
      // "\\fls0\@MainMem\PROGRAM\A.txt" the match is at 15, so 23 units remain and the file name
      // is dropped.
      std::basic_string<StorageUnit> folder = p.substr(0, at + 8);
      fls_delete(folder.c_str());
    }
  }
  if (flags & 1) {
    std::basic_string<StorageUnit> folder(kMainMem, kMainMem + std::strlen(kMainMem));  // path
    fls_delete(folder.c_str());
  }
}

// Returns 0 when the file name is free, 1 when the user agreed to overwrite, and 2 to stop. On 0
// or 1 the caller keeps `flags` and undoes the folders if a later step fails. A refused overwrite
// needs no undo: the file was there, so both folders were too and no bit is set.
int pyapp_text_destination(int* flags, StorageUnit* path, const uint8_t* file_name) {
  *flags = 0;
  path[0] = 0;
  append(path, kMainMem);
  // The undo below works on the whole path, so keep it complete as we go.
  StorageUnit whole[kStoragePathLimit];
  fls_wcopy(path, whole);
  append(whole, kProgramFolder);
  // The outer folder has to exist before the one inside it can be made, and `path` grows in step
  // with that.
  if (make_folder(path, flags, 1, whole) == 2) return 2;
  append(path, kProgramFolder);
  if (make_folder(path, flags, 2, whole) == 2) return 2;
  append(path, "\\");
  append(path, reinterpret_cast<const char*>(file_name));
  append(path, ".txt");
  if (!exists(path)) return 0;
  std::string name = reinterpret_cast<const char*>(file_name);  // path: a file name
  return pyapp_transfer_result_box(4, name.c_str(), nullptr, 0) == 1 ? 1 : 2;
}

// Returns 0 when renamed, 1 when the name is too long or the first question is not confirmed, 2
// when overwriting is declined, FLS_ACCESS_DENIED for a protected target and 4 when the rename
// fails. `path` and `name_out` change only on 0.
int pyapp_rename_text_file(const char* new_name, StorageUnit* path, char* name_out) {
  std::basic_string<StorageUnit> old(path, fls_wlen(path));
  size_t cut = old.rfind('\\');
  // The folder keeps its closing backslash, and is empty when the path has none, so folder plus
  // file name gives a full path in both cases.
  std::basic_string<StorageUnit> folder = cut == std::string::npos ? std::basic_string<StorageUnit>() : old.substr(0, cut + 1);
  std::basic_string<StorageUnit> old_file = old.substr(folder.size());
  uint8_t host[3 * kProgNameMax + 1] = {};
  char n9[9] = {};
  std::memcpy(n9, new_name, pylist_name_length(new_name));
  fls_host_file_name(reinterpret_cast<const uint8_t*>(n9), host);
  std::basic_string<StorageUnit> fresh = folder;
  for (const uint8_t* p = host; *p; ++p) fresh.push_back(*p);
  for (const char* p = ".txt"; *p; ++p) fresh.push_back(static_cast<uint8_t>(*p));
  // A length equal to the limit is refused as well, because the terminator needs a unit when the
  // path is copied back to the caller.
  if (fresh.size() >= kStoragePathLimit) {
    popup_message_numbers(MSG_INVALID_NAME_BOX, MSG_INVALID_NAME_BOX + 1, MSG_INVALID_NAME_BOX + 2, 0);
    return 1;
  }
  std::string shown_old(old_file.size(), 0);
  for (size_t i = 0; i < old_file.size(); ++i) shown_old[i] = static_cast<char>(old_file[i]);
  // The question shows "AB" for "AB.txt". A file called just ".txt" keeps its name, since nothing
  // would be left to show.
  if (shown_old.size() > 4 && shown_old.compare(shown_old.size() - 4, 4, ".txt") == 0)
    shown_old.resize(shown_old.size() - 4);
  if (pyapp_transfer_result_box(3, shown_old.c_str(), n9, 0) != 0) return 1;
  if (exists(fresh.c_str())) {
    if (pyapp_transfer_result_box(4, n9, nullptr, 0) != 1) return 2;
    if (fls_delete(fresh.c_str()) == FLS_ACCESS_DENIED) {
      show_protected();
      return FLS_ACCESS_DENIED;
    }
  }
  if (fls_rename(old.c_str(), fresh.c_str()) != 0) {
    err_show_box(ERR_MEMORY, 1);
    return 4;
  }
  str_copy(name_out, n9);
  // The "._" companion of the old name follows it.
  if (old.size() < 263) {
    // For "A.txt" this is "._A.txt" in the same folder; the target below is built the same way
    // from the new file name.
    std::basic_string<StorageUnit> companion = folder + std::basic_string<StorageUnit>({'.', '_'}) + old_file;
    if (exists(companion.c_str())) {
      std::basic_string<StorageUnit> target = folder + std::basic_string<StorageUnit>({'.', '_'}) +
                                              fresh.substr(folder.size());
      // The results for the companion are not looked at: if it cannot be moved, the main file
      // stays renamed and the call still returns 0.
      if (exists(target.c_str())) fls_delete(target.c_str());
      fls_rename(companion.c_str(), target.c_str());
    }
  }
  // Done last, because the steps above still need the old path; from here the caller's path names
  // the renamed file.
  fls_wcopy(fresh.c_str(), path);
  return 0;
}
