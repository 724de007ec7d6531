// NEW and SAVE-AS: the name of a file to be made in the current folder; in
// the memory manager with the format (".g3m" or ".g2m") chosen on F5/F6.
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr int kNewImage = 10, kSaveAsImage = 13;
constexpr int kExtensionUnits = 4;
// The format F5/F6 chose (".g2m"); a call opened inside another's key wait
// gives it back, as it does the key hook.
bool g_earlier_format;

void draw_format(bool earlier_format) { msg_print_xy(21, 120, earlier_format ? MSG_COMPATIBLE : MSG_NORMAL, 0, 0, 18); }

bool format_key(uint32_t key) {
  if (key != kBrowseG3mKey && key != kBrowseG2mKey) return false;
  g_earlier_format = key == kBrowseG2mKey;
  draw_format(g_earlier_format);
  return true;
}

int name_screen(uint32_t key, const uint8_t* default_name, StorageUnit* path) {
  char name[kBrowseNameChars + 1] = {};  // on this call's frame: it waits for keys
  const bool save_as = key == BROWSE_SAVE_AS;
  const bool manager = g_browse.mode == 8;
  g_earlier_format = false;
  disp_clear_work_area(7);
  if (!save_as) {
    pict_draw_builtin(kNewImage);
    msg_print_cell(1, 1, g_browse.mode == 12 ? MSG_FILE_NAME : MSG_NOTERRA_NAME);
  } else {
    pict_draw_builtin(kSaveAsImage);
    msg_print_cell(1, 1, MSG_SAVE_NAME);
    if (manager) {
      // The manager's line starts empty: the browser has no marked entries
      // of main memory to propose a name from.
      browse_output_mode_line(0);
    } else if (default_name) {
      std::memcpy(name, default_name, kBrowseNameChars);
      name[kBrowseNameChars] = 0;
      for (char& c : name)
        if (c && !browse_name_char_ok(static_cast<uint8_t>(c), g_browse.mode)) c = 0;
    }
  }
  g_browse_name_key_hook = manager ? format_key : nullptr;
  for (;;) {
    int r = browse_name_line(name, g_browse.mode);
    if (r != 0) return BROWSE_OP_CANCEL;
    int n = fls_wlen(g_browse.path);
    int len = static_cast<int>(std::strlen(name));  // ascii: browse_name_char_ok letters
    if (n + len + kExtensionUnits >= static_cast<int>(kStoragePathLimit)) {
      browse_popup_invalid_name();
      continue;
    }
    fls_wcopy(g_browse.path, path);
    for (int i = 0; i < len; ++i) path[n + i] = static_cast<uint8_t>(name[i]);
    path[n + len] = 0;
    // Without a list of marked main-memory entries the earlier-format test
    // passes; the extension follows in the manager.
    if (manager) {
      const char* ext = g_earlier_format ? ".g2m" : ".g3m";
      for (int i = 0; i < kExtensionUnits; ++i) path[n + len + i] = static_cast<uint8_t>(ext[i]);
      path[n + len + kExtensionUnits] = 0;
    }
    return BROWSE_OP_DONE;
  }
}
}  // namespace

void browse_output_mode_line(int earlier_format) {
  msg_print_xy(0, 96, MSG_OUTPUT_MODE, 0, 0, 18);
  draw_format(earlier_format != 0);
}

int browse_op_name_entry(uint32_t key, const uint8_t* default_name, StorageUnit* path) {
  const BrowseNameKeyHook hook = g_browse_name_key_hook;
  const bool earlier_format = g_earlier_format;
  BrowseScreenKeys keys;  // its menu is installed while the screen waits
  browse_screen_begin(&keys);
  int r = name_screen(key, default_name, path);
  browse_screen_end(&keys);
  g_browse_name_key_hook = hook;
  g_earlier_format = earlier_format;
  return r;
}
