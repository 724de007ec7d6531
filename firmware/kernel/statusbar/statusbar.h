#pragma once
// The status area (screen rows 0-23): redrawn from stored state at each key
// wait; only the busy indicator draws directly. Firmware thread only, but
// sbar_draw_exam_icon, which the host's timer also calls.
#include <cstdint>

// Indicator bits of the status word (kept by disp_status_state).
enum SbarBits : uint32_t {
  SBAR_BATTERY = 1u << 0, SBAR_SHIFT = 1u << 1, SBAR_INPUT = 1u << 2, SBAR_FRACTION = 1u << 3,
  SBAR_ANGLE = 1u << 4, SBAR_COMPLEX = 1u << 5, SBAR_FORMAT = 1u << 6, SBAR_TITLE = 1u << 8,
  SBAR_APP_ICONS = 1u << 9,
};

// One application icon record: placement 1 after the standard icons,
// 2 from the right edge, 3 absolute; anything else is not shown.
struct SbarAppIcon {
  int16_t width, height;
  const uint8_t* bitmap;  // 4-bit palette picture, colour 15 transparent; null = empty
  int16_t placement, offset;
};
constexpr int kSbarAppIcons = 5;
extern SbarAppIcon g_sbar_app_icons[kSbarAppIcons];

extern uint32_t g_sbar_enable;  // 0: the status area is not drawn
extern uint32_t g_sbar_dirty;
// The main menu's own shift indicator, drawn by sbar_redraw while the status
// area is off and the menu is on screen (installed by the main menu).
extern void (*g_sbar_menu_shift_icon)();

void sbar_mark_dirty();
void sbar_redraw();
void sbar_set_colours(uint8_t c1);
void sbar_set_title_message(uint32_t message, uint8_t background);
uint32_t sbar_get_title(char* text, uint32_t* record);
void sbar_clear_title(uint32_t mark_dirty);
int32_t sbar_title_left();
void sbar_draw_exam_icon();

// Busy indicator.
void sbar_busy_arm();  // frame 1, remembered second 61 (before every key wait)
void sbar_busy_show();       // frame 1, marks the indicator shown
void sbar_busy_show_once();  // sbar_busy_show unless it is marked shown
bool sbar_busy_shown();
void sbar_busy_forget();  // the status area was redrawn over the indicator
uint32_t sbar_busy_tick();
uint32_t sbar_busy_draw(uint32_t n);
uint32_t sbar_busy_frame();
// 1 while a caller draws the indicator itself: the distribution functions
// then leave their first frame out.
extern uint32_t sbar_busy_suppress;
