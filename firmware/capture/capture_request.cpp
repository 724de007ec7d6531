// The capture key: the key reader hands it here outside the examination
// mode; this decides whether the capture dialog opens (and once more on top
// of itself from inside the dialog).
#include "firmware/capture/capture.h"
#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_hooks.h"

uint8_t g_capture_menu_flag = 0;

void capture_request() {
  uint32_t level = g_kern_capture_state;
  // The catalog over Noterra keeps a second dialog out; so does any level
  // of 2 or more (the examination notice holds 99).
  if ((g_catalog_open && level >= 1) || level >= 2) return;
  level = ++g_kern_capture_state;
  if (level == 1) {
    g_capture_menu_flag = g_kern_menu_flag;
    if (g_kern_menu_flag && popup_depth() >= 0) {
      g_kern_capture_state = 0;
      return;
    }
    capture_dialog();
  } else if (g_kern_menu_flag == g_capture_menu_flag) {
    capture_dialog();
  } else {
    g_kern_capture_state = 1;
  }
}

void capture_install() { g_key_hooks.pict_capture_screen = capture_request; }
