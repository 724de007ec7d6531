// The help QR screen: takes over the keys as the CATALOG does, shows the
// symbol and waits. LEFT and RIGHT only store the brightness setting; EXIT
// goes back to the CATALOG list, AC/ON and QUIT close the CATALOG too.
#include <cstring>

#include "firmware/kernel/fkey_bar/key_takeover.h"
#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/qr/qr.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/screen/video_state.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

char g_help_qr_query[kHelpQueryMax + 1];

namespace {
constexpr uint16_t kFamiliesOff = 0xF7;
constexpr int16_t kShiftContext = 2;
constexpr int32_t kLevelId = FKEY_APP_LAST;
constexpr uint8_t kGuardModal = 3;

// What the screen takes over (globals: it waits for keys).
struct Saved {
  KeyTakeover keys;
  uint32_t status;
  uint8_t colour1, colour2;
  uint8_t guard;
  uint8_t* matrix;
  char* query;
};
Saved g_saved;

void take_keys() {
  Saved& s = g_saved;
  key_takeover_save(&s.keys, kFamiliesOff, kShiftContext);
  fkey_open_level(kLevelId);
  s.status = disp_status_state(2, 0, &s.colour1, &s.colour2);
  g_sbar_enable = 0;
  s.guard = g_kern_guard;
  g_kern_guard = kGuardModal;
}

void give_back() {
  Saved& s = g_saved;
  fkey_close_level();
  key_takeover_restore(&s.keys);
  disp_status_state(3, s.status, &s.colour1, &s.colour2);
  g_sbar_enable = 1;
  sbar_mark_dirty();
  host_heap_free(s.matrix);
  host_heap_free(s.query);
  s.matrix = nullptr;
  s.query = nullptr;
  std::memset(g_help_qr_query, 0, sizeof g_help_qr_query);
  if (s.guard != kGuardModal) g_kern_guard = 0;
}

// Encodes and draws; false after the system error box.
bool show(const char* query) {
  std::memset(g_saved.matrix, 0, kQrMatrixBytes);
  const int side = qr_encode(g_saved.matrix, query, QR_LEVEL_L, kQrVersion, -1, 0, kQrNoStructuredAppend, 0, 0);
  if (side == 0 || help_qr_draw(side, g_saved.matrix) != 0) {
    kglue_error_box(ERR_SYSTEM);
    return false;
  }
  return true;
}

uint32_t wait_keys(uint32_t* key) {
  const int side = qr_size(kQrVersion);
  for (;;) {
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (!is_char && code == KEY_LEFT) {
      if (g_brightness > kBrightnessMin) --g_brightness;
    } else if (!is_char && code == KEY_RIGHT) {
      if (g_brightness < kBrightnessMax) ++g_brightness;
    } else if (!is_char && code == KEY_EXIT) {
      return 0;
    } else if (!is_char && (code == KEY_AC || code == KEY_QUIT)) {
      if (key) *key = code;
      return 1;
    } else {
      help_qr_draw(side, g_saved.matrix);
    }
  }
}
}  // namespace

uint32_t help_qr_screen(const char* query, uint32_t* key) {
  const size_t n = query ? strnlen(query, kHelpQueryMax + 1) : 0;  // ascii: the help address
  if (n > kHelpQueryMax) {
    kglue_error_box(ERR_MEMORY);
    return 0;
  }
  take_keys();
  g_saved.matrix = static_cast<uint8_t*>(host_heap_alloc(kQrMatrixBytes));
  g_saved.query = static_cast<char*>(host_heap_alloc(static_cast<uint32_t>(n + 1)));
  uint32_t result = 0;
  if (!g_saved.matrix || !g_saved.query) {
    kglue_error_box(ERR_MEMORY);
  } else {
    std::memcpy(g_saved.query, query, n + 1);
    std::memcpy(g_help_qr_query, query, n + 1);
    if (show(g_saved.query)) result = wait_keys(key);
  }
  give_back();
  return result;
}
