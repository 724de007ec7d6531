// Picture memories 1..20: the popup that asks for the number, the store
// and the recall over the graph picture files.
#include "firmware/graph/picture/pict_memory.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kPopupSize = 4;
constexpr int kPictures = 20;
}  // namespace

int gscr_pict_store(int n, GraphScreen* screen) {
  StorageUnit path[kBackgroundPathUnits];
  if (!graph_pict_memory_path(n, path)) return ERR_OUT_OF_DOMAIN;
  int declined = 0;
  return graph_pict_save_file(screen, path, &declined, 0);
}

int gscr_pict_recall(int n) {
  StorageUnit path[kBackgroundPathUnits];
  // The background file's path is stored data: only a plain path inside
  // the storage memory is opened.
  if (!graph_pict_memory_path(n, path) && !graph_background_path(path)) return ERR_NO_FILE;
  const int r = graph_pict_load_file(path, &g_graph_background);
  if (r >= 0) return 0;
  return r == -2 || r == -3 ? ERR_DATA : ERR_NO_FILE;
}

void gscr_pict_store_recall(uint32_t code, GraphScreen* screen) {
  // Only this level's sub-menus go: the screens that called this one keep
  // their levels.
  fkey_show_level_base();
  if (screen->flags & GSCR_HALF_WIDTH) return;
  if (!popup_open(kPopupSize)) return;
  const bool store = code == KEY_PICT_STORE || code == KEY_PICT_MEMORY;
  msg_print_popup(kPopupSize, 1, 1, store ? MSG_STORE_IN : MSG_RECALL_FROM);
  msg_print_popup(kPopupSize, 1, 2, MSG_PICTURE_MEMORY);
  msg_print_popup(kPopupSize, 1, 3, MSG_BLANK_20);
  msg_print_popup(kPopupSize, 1, 4, MSG_PICT_1_20);
  int n = 0;
  const bool chosen = input_read_int_range(1, kPictures, &n) == INPUT_ACCEPTED;
  popup_close();
  if (!chosen) return;
  gscr_report_error(store ? gscr_pict_store(n, screen) : gscr_pict_recall(n));
}
