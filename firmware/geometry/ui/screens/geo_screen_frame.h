#pragma once
// What every Geometry sub-screen that takes over the work area does on the
// way in and out: the application's function-key menus and family bits
// saved and given back, the work area cleared, the next key wait asked to
// repaint the screen in eight colours, the text cursor saved and switched
// off, the status word 3; on leaving, the cursor back and the Geometry
// screen restored. Firmware thread only.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/popup/popup_frame.h"

class GeoScreenFrame {
 public:
  // Menus 0..last_menu saved; `menus` (last_menu + 1 records, or fewer
  // when null ends them early) installed from id 0 and level 0 opened.
  GeoScreenFrame(int32_t last_menu, const FkeyMenu* const* menus);
  GeoScreenFrame(const GeoScreenFrame&) = delete;
  GeoScreenFrame& operator=(const GeoScreenFrame&) = delete;
  // The level closed, menus, family bits and cursor back, then
  // geo_screen_restore.
  ~GeoScreenFrame();

 private:
  int32_t last_menu_;
  const FkeyMenu* saved_[4] = {};
  uint16_t families_;
  CursorState cursor_{};
};

// The status word set to `word`; the status area marked dirty when it
// changed. Returns the word it had.
uint32_t geo_status_word(uint32_t word);
