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

// What the screen takes over, on each call's own frame: the test menu may
// open the CATALOG and its help again inside the screen's key wait.
struct Saved {
  KeyTakeover keys;
  uint32_t status;
  uint8_t colour1, colour2;
  uint8_t guard;
  uint32_t sbar_enable;
  uint8_t* matrix;
  char* query;
  char query_below[kHelpQueryMax + 1];  // a waiting screen's, shown again after
};

void take_keys(Saved& s) {
  key_takeover_save(&s.keys, kFamiliesOff, kShiftContext);
  fkey_open_level(kLevelId);
  s.status = disp_status_state(2, 0, &s.colour1, &s.colour2);
  s.sbar_enable = g_sbar_enable;
  g_sbar_enable = 0;
  s.guard = g_kern_guard;
  g_kern_guard = kGuardModal;
}

void give_back(Saved& s) {
  fkey_close_level();
  key_takeover_restore(&s.keys);
  disp_status_state(3, s.status, &s.colour1, &s.colour2);
  g_sbar_enable = s.sbar_enable;  // off again under a waiting help screen
  sbar_mark_dirty();
  host_heap_free(s.matrix);
  host_heap_free(s.query);
  s.matrix = nullptr;
  s.query = nullptr;
  std::memcpy(g_help_qr_query, s.query_below, sizeof g_help_qr_query);  // empty, or a waiting screen's
  if (s.guard != kGuardModal) g_kern_guard = 0;
}

// Encodes and draws; false after the system error box.
bool show(const Saved& s) {
  std::memset(s.matrix, 0, kQrMatrixBytes);
  const int side = qr_encode(s.matrix, s.query, QR_LEVEL_L, kQrVersion, -1, 0, kQrNoStructuredAppend, 0, 0);
  if (side == 0 || help_qr_draw(side, s.matrix) != 0) {
    kglue_error_box(ERR_SYSTEM);
    return false;
  }
  return true;
}

uint32_t wait_keys(const Saved& s, uint32_t* key) {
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
      help_qr_draw(side, s.matrix);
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
  Saved saved{};
  take_keys(saved);
  std::memcpy(saved.query_below, g_help_qr_query, sizeof g_help_qr_query);
  saved.matrix = static_cast<uint8_t*>(host_heap_alloc(kQrMatrixBytes));
  saved.query = static_cast<char*>(host_heap_alloc(static_cast<uint32_t>(n + 1)));
  uint32_t result = 0;
  if (!saved.matrix || !saved.query) {
    kglue_error_box(ERR_MEMORY);
  } else {
    std::memcpy(saved.query, query, n + 1);
    std::memcpy(g_help_qr_query, query, n + 1);
    if (show(saved)) result = wait_keys(saved, key);
  }
  give_back(saved);
  return result;
}
