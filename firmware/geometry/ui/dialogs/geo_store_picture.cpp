// Store Picture: Pict 1-20 of the picture folder, or a file chosen in the
// storage browser, written from the Geometry screen. The browser draws its
// icons in full colour; the screen's colour mode and the drawing are given
// back on leaving.
#include "firmware/browser/browse.h"
#include "firmware/capture/capture.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/dialogs/geo_picture_file.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_screen_frame.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/picture/numberboxes/number_boxes.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_message.h"
#include "registry/geometry_message_ids.h"

namespace {
constexpr uint32_t kStatusBox = 19, kStatusPlain = 3;
constexpr int kPopupSize = 4;
constexpr int32_t kRowMessages[2] = {GEO_MSG_PICT_MEMORY, GEO_MSG_SAVE_AS};
constexpr uint32_t kBrowserCancel = 791;
constexpr int kPictureFileType = 6;
// The next key wait repaints the screen in eight colours.
constexpr uint16_t kRepaintPlain = 0x8000;

// The colour mode the command found: asked of the host again at once when
// it was full colour, or at the next key wait when it was eight colours.
void restore_colour_mode(uint8_t full) {
  if (g_kern_full_colour == full) return;
  if (full) {
    g_kern_full_colour = 1;
    disp_set_colour_mode(1);
    host_send_message(HM_REPAINT);
  } else {
    g_kern_colour_request = kRepaintPlain;
  }
}

void draw_rows(int current) {
  for (int i = 0; i < 2; ++i) {
    MsgText t;
    geo_msg_text(kRowMessages[i], &t);
    MsgCodePageFont font(t.code_page);
    const int y = 24 * (i + 1);
    const bool marked = i == current;
    disp_print_xy(36, y, t.text, 0, 340, marked ? kWhite : 0x0000, marked ? 0x0000 : kWhite, 1);
  }
}

// The target row chosen with EXE (0 or 1), or -1.
int choose_target() {
  if (!popup_open(kPopupSize)) return -1;
  int current = 0;
  int chosen = -1;
  for (;;) {
    draw_rows(current);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_UP || code == KEY_DOWN) {
      current ^= 1;
    } else if (code == KEY_EXE) {
      chosen = current;
      break;
    } else if (code == KEY_EXIT || code == KEY_QUIT) {
      break;
    }
  }
  popup_close();
  return chosen;
}

// A name typed without an extension becomes a picture file, so that the
// picture lists (which show "*.g3p") find it.
void add_extension(StorageUnit* path) {
  size_t end = 0, last = 0;
  bool dot = false;
  for (; end < kStoragePathLimit && path[end]; ++end) {
    if (path[end] == '\\') {
      last = end;
      dot = false;
    }
    if (path[end] == '.') dot = true;
  }
  static const char kExtension[] = ".g3p";
  if (dot || end == last + 1 || end + sizeof kExtension > kStoragePathLimit) return;
  for (size_t i = 0; i < sizeof kExtension; ++i) path[end + i] = static_cast<uint8_t>(kExtension[i]);
}

// The path of the chosen target into `path`; false when the user left.
bool target_path(int row, StorageUnit* path) {
  if (row == 0) {
    const int n = popup_picture_number();
    if (n < 1) return false;
    pict_file_name(n, 0, 1, path);
    return true;
  }
  geo_status_word(kStatusPlain);
  host_send_message(HM_REPAINT);
  const uint32_t key = browse_select_save(path, kPictureFileType);
  if (key == KEY_EXIT || key == KEY_QUIT || key == kBrowserCancel || path[0] == 0) return false;
  add_extension(path);
  return true;
}
}  // namespace

int32_t geo_store_picture() {
  const uint32_t status = geo_status_word(kStatusBox);
  const uint8_t full = g_kern_full_colour;
  const int row = choose_target();
  StorageUnit path[kStoragePathLimit] = {};
  if (row >= 0 && target_path(row, path)) {
    // The view draws as for a picture (no selection marks) meanwhile.
    GeoDrawContext* canvas = geo_editor && geo_editor->holder ? geo_editor->holder->context : nullptr;
    const uint16_t mode = canvas ? canvas->mode : 0;
    if (canvas) canvas->mode = kGeoModePicture;
    const int32_t r = geo_picture_write(path);
    if (canvas) canvas->mode = mode;
    if (r) geo_error_box(static_cast<uint16_t>(r));
  }
  restore_colour_mode(full);
  geo_status_word(status);
  // Every way out gives the screen back to the drawing: the popups, the
  // browser and its name line leave nothing behind.
  geo_screen_restore();
  return 1;
}
