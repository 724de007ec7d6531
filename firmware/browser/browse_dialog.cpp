// The dialog itself: the starting state, the key loop, entering and leaving
// folders, and putting back everything it changed.
#include <cstring>

#include "firmware/browser/browse_internal.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kFamilyMask = 231;
constexpr int kPatternRoom = 6;  // units kept free behind an entered folder

// What the dialog found and puts back. Each call keeps its own: the test
// menu may open the dialog again while a call waits for a key.
struct Saved {
  int16_t contexts[FAM_COUNT];
  const FkeyMenu* menus[2];
  uint16_t family_disable;
  char title[kStatusTitleMax + 1];
  uint32_t title_words[3];
  uint32_t status_word;
  uint8_t colour1, colour2;
};

const StorageUnit kRoot[] = {'\\', '\\', 'f', 'l', 's', '0', '\\', 0};

void invalid_name() {
  popup_message_lines(MSG_INVALID_NAME_BOX, MSG_INVALID_NAME_BOX + 1, MSG_INVALID_NAME_BOX + 2, MSG_PRESS_EXIT);
}

int units(const StorageUnit* p) { return fls_wlen(p); }

// Folders of `path` below "\\fls0\" (each ends with "\"), at most 3.
int depth_below_root(const StorageUnit* path) {
  int n = units(path), depth = 0;
  for (int i = 7; i < n; ++i)
    if (path[i] == '\\') ++depth;
  return depth > 3 ? 3 : depth;
}

// Sets the starting folder from the caller's path; the name of a file
// after the last "\" comes back in `file`.
void start_from(const StorageUnit* caller, char* file) {
  file[0] = 0;
  fls_wcopy(kRoot, g_browse.path);
  // The caller's buffer holds 266 units; an unended one is not a path.
  int n = 0;
  while (caller && n < static_cast<int>(kStoragePathLimit) && caller[n] != 0 && caller[n] != 0xFFFF) ++n;
  if (n == 0 || n >= static_cast<int>(kStoragePathLimit) - 1 || fls_device_of_path(caller) != FLS_DEVICE_FLASH)
    return;
  StorageUnit p[kStoragePathLimit] = {};
  fls_wcopy(caller, p);
  while (n > 7 && p[n - 1] == '\\') p[--n] = 0;
  StorageFileInfo info;
  if (n > 7 && fls_stat(p, &info) == 0 && (info.type & 0x0F) == FLS_TYPE_FOLDER) {
    p[n] = '\\';
    p[n + 1] = 0;
    fls_wcopy(p, g_browse.path);
    return;
  }
  // A file: its folder is the start, its name the cursor's place.
  int slash = n - 1;
  while (slash >= 0 && p[slash] != '\\') --slash;
  if (slash < 6) return;
  StorageUnit folder[kStoragePathLimit] = {};
  fls_wcopy_n(p, folder, slash + 1);
  folder[slash + 1] = 0;
  if (slash + 1 > 7) {
    folder[slash] = 0;
    bool is_folder = fls_stat(folder, &info) == 0 && (info.type & 0x0F) == FLS_TYPE_FOLDER;
    folder[slash] = '\\';
    if (!is_folder) return;
  }
  fls_wcopy(folder, g_browse.path);
  fls_wide_to_narrow(kBrowseNameBytes, file, p + slash + 1);
  file[kBrowseNameBytes - 1] = 0;
}

// Lists the current folder; a cut listing is reported once it is shown.
void list_again(const char* cursor_name, int cursor_index) {
  int r = browse_list_folder(&g_browse.list, 1);
  // The memory manager's own keys come back with every listing that has
  // entries (its FOLDER menu closes).
  if (g_browse.mode == 8 && g_browse.list.count > 0) fkey_replace_level(0);
  int at = cursor_name && cursor_name[0] ? browse_find_name(cursor_name) : -1;
  browse_place_cursor(at >= 0 ? at : cursor_index);
  if (r == -1) {
    browse_draw();
    popup_message_lines5(MSG_FOLDER_OVER_200_FILES, MSG_FOLDER_OVER_200_FILES + 1, MSG_FOLDER_OVER_200_FILES + 2,
                         MSG_FOLDER_OVER_200_FILES + 3);
  }
}

void relist_keeping_cursor() {
  char name[kBrowseNameBytes] = {};
  BrowseEntry* e = browse_current();
  if (e) std::memcpy(name, e->full_name, kBrowseNameBytes);
  int index = g_browse.list.cursor;
  list_again(name, index);
}

void back_to_start() {
  fls_wcopy(g_browse.start, g_browse.path);
  g_browse.level = 0;
  g_browse.list.folder_short[0] = 0;
  fkey_replace_level(0);
  list_again(nullptr, 0);
}

void enter_folder(const BrowseEntry& e) {
  if (g_browse.level + 1 > g_browse.max_level) {
    popup_message_lines5(MSG_SUBFOLDERS_NOT_SHOWN, MSG_SUBFOLDERS_NOT_SHOWN + 1, MSG_SUBFOLDERS_NOT_SHOWN + 2,
                         MSG_SUBFOLDERS_NOT_SHOWN + 3);
    return;
  }
  int n = units(g_browse.path);
  int len = static_cast<int>(strnlen(e.full_name, kBrowseNameBytes));  // path
  // A folder whose name the calculator cannot spell cannot be listed either.
  if (browse_name_stands_in(e.full_name) || n + len + 1 + kPatternRoom > static_cast<int>(kStoragePathLimit)) {
    invalid_name();
    return;
  }
  bool marked = (e.packed & BROWSE_MARKED) != 0;
  char short_name[13] = {};
  std::memcpy(short_name, e.short_name, 8);
  for (int i = 0; i < len; ++i) g_browse.path[n + i] = static_cast<uint8_t>(e.full_name[i]);
  g_browse.path[n + len] = '\\';
  g_browse.path[n + len + 1] = 0;
  ++g_browse.level;
  std::memcpy(g_browse.list.folder_short, short_name, sizeof short_name);
  list_again(nullptr, 0);
  if (marked)
    for (int i = 0; i < g_browse.list.count; ++i)
      g_browse.list.entries[i].packed = (g_browse.list.entries[i].packed | BROWSE_MARKED) & ~BROWSE_CHANGED;
}

// EXIT and MAIN: 0 to go on, else the code that ends the dialog.
uint32_t go_up(uint32_t key) {
  if (key == BROWSE_MAIN) return key;
  if (g_browse.level == 0) return g_browse.flag2 ? 0u : static_cast<uint32_t>(KEY_EXIT);
  --g_browse.level;
  disp_clear_work_area(7);
  // The folder being left, to put the cursor on it in its parent.
  int n = units(g_browse.path);
  int end = n - 1, begin = end;
  while (begin > 0 && g_browse.path[begin - 1] != '\\') --begin;
  char left[kBrowseNameBytes] = {};
  for (int i = begin; i < end && i - begin < kBrowseNameBytes - 1; ++i)
    left[i - begin] = static_cast<char>(g_browse.path[i]);
  g_browse.path[begin] = 0;
  g_browse.list.folder_short[0] = 0;
  fkey_replace_level(0);
  list_again(left, 0);
  return 0;
}

// The choosing keys: 0 to go on, else the code that ends the dialog.
uint32_t choose(uint32_t key, StorageUnit* out) {
  BrowseEntry* e = browse_current();
  bool save_key = key == BROWSE_SAVE || key == BROWSE_LOAD;
  if (!e) {
    if (save_key) {
      fls_wcopy(g_browse.path, out);
      return key;
    }
    return 0;
  }
  bool folder = (e->packed & BROWSE_FOLDER) != 0;
  bool header = (e->packed & BROWSE_HEADER) != 0;
  if (folder && key != BROWSE_TRANSMIT) {
    if (header) {
      if (!save_key) return 0;
    } else {
      if ((g_browse.mode == 12 && key == BROWSE_RUN) || key == BROWSE_MEMO) return 0;
      enter_folder(*e);
      return 0;
    }
  } else if (key == KEY_EXE && (g_browse.mode == 8 || g_browse.mode == 9)) {
    return 0;
  }
  StorageUnit path[kStoragePathLimit + 1] = {};
  if (!browse_compose(e->full_name, path)) {
    invalid_name();
    return 0;
  }
  fls_wcopy(path, out);
  if (key == BROWSE_MEMO) {
    if (browse_noterra_memo(path) == -1) err_show_box(ERR_NO_MEMO, 1);
    return 0;
  }
  if (key == BROWSE_TRANSMIT) return browse_transmit_question() ? key : 0;
  return key;
}

void begin(Saved& saved, int mode, int flag1, int flag2) {
  fkey_get_contexts(saved.contexts);
  fkey_save_menus(0, 1, saved.menus);
  saved.family_disable = g_fkey_family_disable;
  sbar_get_title(saved.title, saved.title_words);
  saved.status_word = disp_status_state(2, 0, &saved.colour1, &saved.colour2);

  std::memset(&g_browse.list, 0, sizeof g_browse.list);
  g_browse.list.kind = 1;
  g_browse.list.rows_per_page = kBrowseRows;
  g_browse.mode = mode;
  g_browse.flag1 = flag1;
  g_browse.flag2 = flag2;
  g_browse.level = 0;
  g_browse.top = 0;
  g_browse.overflow = 0;
  std::memset(&g_browse.menu, 0, sizeof g_browse.menu);
  std::memset(&g_browse.sub_menu, 0, sizeof g_browse.sub_menu);
  fkey_set_menu(0, &g_browse.menu);
  fkey_set_menu(1, &g_browse.sub_menu);
  fkey_open_level(0);
  g_fkey_family_disable |= kFamilyMask;
  // The status line shows the title text (the free space) with the usual
  // battery and shift indicators.
  uint8_t c1 = saved.colour1, c2 = saved.colour2;
  disp_status_state(3, 3 | SBAR_TITLE, &c1, &c2);
  sbar_mark_dirty();
}

void end(Saved& saved) {
  fkey_close_level();
  fkey_restore_menus(0, 1, saved.menus);
  fkey_set_contexts(saved.contexts);
  g_fkey_family_disable = saved.family_disable;
  disp_status_title(2, saved.title, saved.title_words);
  disp_status_state(3, saved.status_word, &saved.colour1, &saved.colour2);
  sbar_mark_dirty();
  setup_set_shift_state(SHIFT_NONE);
  browse_free_entries();
}

// One key: 0 to go on, else the code that ends the dialog.
uint32_t handle_key(uint32_t is_char, uint32_t key, const uint8_t* default_name, StorageUnit* out) {
  if (is_char) {
    browse_letter_jump(key);
    return 0;
  }
  BrowseEntry* e = browse_current();
  bool on_file = e && !(e->packed & BROWSE_FOLDER);
  switch (key) {
    case BROWSE_OPEN:
    case KEY_EXE:
    case BROWSE_RUN:
    case BROWSE_LOAD:
    case BROWSE_SAVE:
    case BROWSE_TRANSMIT: case BROWSE_MEMO:
      return choose(key, out);
    case KEY_UP: browse_cursor_up(); return 0;
    case KEY_DOWN: browse_cursor_down(); return 0;
    case BROWSE_SELECT:
      if (e && !(e->packed & BROWSE_HEADER)) e->packed = (e->packed ^ BROWSE_MARKED) & ~BROWSE_CHANGED;
      return 0;
    case BROWSE_ALL:
      for (int i = 0; i < g_browse.list.count; ++i)
        g_browse.list.entries[i].packed = (g_browse.list.entries[i].packed | BROWSE_MARKED) & ~BROWSE_CHANGED;
      return 0;
    case BROWSE_DELETE: case KEY_DEL:
      if (e && (on_file || g_browse.mode == 8) && browse_op_delete() == BROWSE_OP_LIST_AGAIN) relist_keeping_cursor();
      return 0;
    case BROWSE_SEARCH:
      if (browse_op_search() == BROWSE_OP_CANCEL) back_to_start();
      else relist_keeping_cursor();
      return 0;
    case BROWSE_NEW: case BROWSE_SAVE_AS: {
      int r = browse_op_name_entry(key, default_name, out);
      if (r == BROWSE_OP_DONE) return key;
      if (r == BROWSE_OP_CANCEL) return KEY_EXIT;
      relist_keeping_cursor();
      return 0;
    }
    case BROWSE_MKFLDR: case BROWSE_RENFLDR: {
      if (key == BROWSE_RENFLDR && !(e && (e->packed & BROWSE_FOLDER) && !(e->packed & BROWSE_HEADER))) return 0;
      uint32_t last = key == BROWSE_MKFLDR ? browse_op_make_folder() : browse_op_rename_folder();
      if (last == KEY_QUIT)
        back_to_start();
      else relist_keeping_cursor();
      return 0;
    }
    case BROWSE_COPY:
      if (browse_op_copy() == BROWSE_OP_LIST_AGAIN) relist_keeping_cursor();
      return 0;
    case BROWSE_DETAIL: case KEY_RIGHT:
      if (on_file && !browse_save_mode()) browse_op_details();
      return 0;
    case BROWSE_SHELL:
      fls_wcopy(g_browse.path, out);
      return key;
    case KEY_EXIT:
    case BROWSE_MAIN:
      return go_up(key);
    case KEY_QUIT:
      if (g_browse.level == 0) return KEY_EXIT;
      back_to_start();
      return 0;
    case 681: case 1000:
      return key;
    default:
      return 0;
  }
}
}  // namespace

bool browse_compose(const char* name, StorageUnit* out) {
  int n = units(g_browse.path);
  int len = static_cast<int>(strnlen(name, kBrowseNameBytes));  // path
  if (n + len >= static_cast<int>(kStoragePathLimit)) return false;
  fls_wcopy(g_browse.path, out);
  for (int i = 0; i < len; ++i) out[n + i] = static_cast<uint8_t>(name[i]);
  out[n + len] = 0;
  return browse_name_printable(out + n);
}

uint32_t browse_select_file(const uint8_t* default_name, StorageUnit* path, int mode, int flag1, int flag2) {
  if (mode < 1 || mode > 12 || !path) return KEY_EXIT;
  // A call opened inside a waiting one (the test menu's storage checks)
  // keeps that call's state and gives it back before returning: its menus,
  // folder, list and block of entries stay the outer call's. A call the
  // fiber abandoned leaves `running` set: the next call then puts back a
  // state that no call reads.
  const BrowseState outer = g_browse;
  Saved saved;
  begin(saved, mode, flag1, flag2);
  g_browse.running = true;
  if (mode == 4 && flag1 == 1) {
    static const StorageUnit kPict[] = {'\\', '\\', 'f', 'l', 's', '0', '\\', 'P', 'i', 'c', 't', 0};
    StorageFileInfo info;
    if (fls_stat(kPict, &info) != 0) fls_create(kPict, kStorageModeFolder, nullptr);
  }
  static char file[kBrowseNameBytes];
  start_from(path, file);
  fls_wcopy(g_browse.path, g_browse.start);
  g_browse.max_level = 3 - depth_below_root(g_browse.start);
  browse_alloc_entries();
  list_again(file, 0);
  uint32_t result = 0;
  while (!result) {
    browse_draw();
    // A SHIFT just pressed stays for the next key (SHIFT+7 captures).
    if (setup_shift_state() != SHIFT_SHIFT) setup_set_shift_state(SHIFT_ALPHA_LOCK);
    uint32_t code = 0;
    uint32_t is_char = key_read(&code, 0, nullptr);
    result = handle_key(is_char, code, default_name, path);
  }
  end(saved);
  if (outer.running)
    g_browse = outer;
  else
    g_browse.running = false;
  return result;
}

uint32_t browse_select_save(StorageUnit* path, int mode) {
  if (!path) return KEY_EXIT;
  std::memset(path, 0, kStoragePathLimit * sizeof(StorageUnit));
  static const uint8_t kNoName[12] = {};
  return browse_select_file(kNoName, path, mode, 1, 0);
}

uint32_t pict_choose_file(uint32_t request, StorageUnit* path) {
  if (!path) return KEY_EXIT;
  std::memset(path, 0, kStoragePathLimit * sizeof(StorageUnit));
  if (request == KEY_PICT_OPEN_PICT) {
    static const char kPict[] = "\\\\fls0\\Pict";
    for (int i = 0; kPict[i]; ++i) path[i] = static_cast<uint8_t>(kPict[i]);
  }
  static const uint8_t kNoName[12] = {};
  return browse_select_file(kNoName, path, 4, 0, 0);
}
