// The popup that picks a folder of the storage memory ("ROOT" and up to 99
// plain folders, four rows at a time), or a host folder through the host's
// picker.
#include <cstdlib>
#include <cstring>
#include <string>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"

namespace {
constexpr int kMaxEntries = 100, kRows = 4, kRowChars = 16, kNameBytes = 8, kCutChars = 12;
constexpr int kFirstRow = 1, kColumn = 2, kArrowColumn = 18;
constexpr int kBlack = 0;

// Entry 0 is "ROOT", so a cursor of 0 means the device itself and folders start at 1.
struct FolderList {
  char name[kMaxEntries][kNameBytes + 1];
  int count = 0;
};
FolderList g_folders;

int compare_entries(const void* a, const void* b) {
  return fls_name_compare(static_cast<const char*>(a), static_cast<const char*>(b));
}

void collect(const char* device) {
  FolderList& f = g_folders;
  f = FolderList{};
  std::strcpy(f.name[0], "ROOT");  // ascii
  f.count = 1;
  std::string pattern = std::string("\\\\") + device + "\\*.*";
  auto wide = fls_path_from_text(pattern);
  StorageFileInfo info;
  StorageUnit found[kStoragePathLimit];
  int32_t search = -1;
  for (int r = fls_find_first(wide.data(), &info, found, &search); r == 0 && f.count < kMaxEntries;
       r = fls_find_next(search, &info, found, 1)) {
    if (info.type != FLS_TYPE_FOLDER) continue;  // files, hidden or read-only folders, "." and ".."
    char cut[kCutChars + 1] = {};
    fls_wide_to_narrow(kCutChars, cut, found);
    // Only eight bytes are copied; the ninth stays 0 from the reset of the list and ends the name.
    std::memcpy(f.name[f.count++], cut, kNameBytes);
  }
  if (search >= 0) fls_find_close(search);
  // Sorting starts at entry 1 to keep "ROOT" on top.
  std::qsort(f.name[1], static_cast<size_t>(f.count - 1), sizeof f.name[0], compare_entries);
}

void draw(int cursor, int top) {
  for (int row = 0; row < kRows; ++row) {
    int entry = top + row;
    char text[kRowChars + 2];
    // Every row is filled with blanks first, so rows past the end of the list wipe what an earlier
    // draw left there.
    std::memset(text, ' ', kRowChars + 1);
    text[kRowChars + 1] = 0;
    if (entry < g_folders.count) {
      const char* name = g_folders.name[entry];
      for (int i = 0; i < kNameBytes && name[i] && static_cast<uint8_t>(name[i]) != 0xFF; ++i) text[1 + i] = name[i];
    }
    int y = 24 * (kFirstRow + row);
    disp_print_xy_colour(18 * kColumn, y, text, kBlack, entry == cursor ? DRAW_REVERSE : 0);
  }
  const char up[3] = {'\xE6', '\x92', 0}, down[3] = {'\xE6', '\x93', 0};
  if (top > 0) disp_print_xy_colour(18 * kArrowColumn, 24 * kFirstRow, up, kBlack, 0);
  // With 7 entries the down arrow shows at top 0 (4 < 7) and is gone at top 3.
  if (top + kRows < g_folders.count) disp_print_xy_colour(18 * kArrowColumn, 24 * (kFirstRow + kRows - 1), down, kBlack, 0);
}

// Each byte is widened as unsigned, so characters above 0x7F do not turn into negative values.
// Text that is too long is cut to leave a final 0.
void put_path(StorageUnit* out, const std::string& text) {
  std::memset(out, 0, kStoragePathLimit * sizeof(StorageUnit));
  for (size_t i = 0; i < text.size() && i < kStoragePathLimit - 1; ++i) out[i] = static_cast<uint8_t>(text[i]);
}

// Returns 1 for a folder, 0 for the root and -1 when cancelled, in which case out is not written.
int pick(const char* device, StorageUnit* out) {
  collect(device);
  popup_save_area(kPopupLeft, 9, kPopupRight, 129);
  popup_draw_frame(kPopupLeft, 9, kPopupRight, 129);
  int cursor = 0, top = 0, result = -1;
  for (;;) {
    draw(cursor, top);
    uint32_t code = 0;
    if (key_read_plain(&code) != 0) continue;
    int last = g_folders.count - 1;
    if (code == KEY_UP) {
      if (cursor > 0) {
        if (--cursor < top) top = cursor;
      } else {
        cursor = last;
        // Going up from the first entry wraps to the last. If that is out of view it becomes the
        // top row: with 7 entries top is 6 and three rows stay blank.
        if (cursor >= top + kRows) top = cursor;
      }
    } else if (code == KEY_DOWN) {
      if (cursor < last) {
        // Moving down scrolls by one row only when the cursor leaves the window, so from top 0 a
        // step to entry 4 gives top 1.
        if (++cursor >= top + kRows) ++top;
      } else {
        cursor = top = 0;
      }
    } else if (code == KEY_EXE) {
      std::string path = std::string("\\\\") + device + "\\";
      if (cursor > 0) path += std::string(g_folders.name[cursor]) + "\\";  // path: a folder's name
      put_path(out, path);
      result = cursor > 0 ? 1 : 0;
      break;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    }
  }
  popup_close();
  return result;
}
}  // namespace

// "fls0" and "crd0" use the popup, while other non-empty text goes to the host's picker, where a
// chosen folder returns 0 and never 1. A result of -1 leaves out unchanged.
int fls_select_folder(const char* device, StorageUnit* out) {
  if (!device || !out) return -1;
  sbar_busy_show();
  if (std::strcmp(device, "fls0") == 0 || std::strcmp(device, "crd0") == 0) return pick(device, out);  // ascii
  if (!*device) return -1;
  std::string chosen;
  if (!fls_pick_host_folder(device, chosen)) return -1;
  put_path(out, fls_host_folder_path(chosen) + "\\");
  return 0;
}
