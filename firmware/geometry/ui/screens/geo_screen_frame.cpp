/*
 * Brackets a sub-screen by the lifetime of one object: the constructor saves the menus, family
 * bits and cursor before replacing them, and the destructor puts them back. The repaint of the
 * Geometry screen comes last, when the application's own menus are already in place again.
 */
#include "firmware/geometry/ui/screens/geo_screen_frame.h"

#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"

namespace {
constexpr uint16_t kFamiliesOff = 0xE7;
constexpr uint32_t kStatusPlain = 3;
// Repaint pending, eight colours, white display colour.
constexpr uint16_t kRepaintPlain = 0x8000;
constexpr int kWhiteIndex = 7;
}  // namespace

// The word is read first, and an equal one costs neither a write nor a redraw of the status area.
uint32_t geo_status_word(uint32_t word) {
  uint8_t c1 = 0, c2 = 0;
  const uint32_t old = disp_status_state(2, 0, &c1, &c2);
  if (old != word) {
    disp_status_state(3, word, &c1, &c2);
    sbar_mark_dirty();
  }
  return old;
}

// saved_ has four entries, so last_menu is held to 0..3; a value of 5 acts as 3.
GeoScreenFrame::GeoScreenFrame(int32_t last_menu, const FkeyMenu* const* menus)
    : last_menu_(last_menu < 0   ? 0
                 : last_menu > 3 ? 3
                                 : last_menu),
      families_(g_fkey_family_disable) {
  // Has to run before fkey_set_menu overwrites the same ids.
  fkey_save_menus(0, last_menu_, saved_);
  for (int32_t id = 0; id <= last_menu_; ++id) fkey_set_menu(id, menus ? menus[id] : nullptr);
  fkey_open_level(0);
  g_fkey_family_disable = kFamiliesOff;
  disp_clear_work_area(kWhiteIndex);
  g_kern_colour_request = kRepaintPlain;
  // Taken before the cursor is switched off, because the destructor decides from this state what
  // to bring back.
  disp_save_cursor(&cursor_);
  disp_cursor_off();
  geo_status_word(kStatusPlain);
  sbar_mark_dirty();
}

GeoScreenFrame::~GeoScreenFrame() {
  fkey_close_level();
  fkey_restore_menus(0, last_menu_, saved_);
  g_fkey_family_disable = families_;
  // A saved position outside the text grid is not restored; with kind_code -1 only the position
  // is.
  if (cursor_.column >= 1 && cursor_.column <= kCursorColumns && cursor_.row >= 1 && cursor_.row <= kCursorRows) {
    disp_locate(static_cast<int>(cursor_.column), static_cast<int>(cursor_.row));
    if (cursor_.kind_code != -1) disp_cursor_from_shift();
  }
  geo_screen_restore();
}
