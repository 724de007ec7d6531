// The System application's screens: each draws into the work area from the
// settings and returns. Message lines sit at x 0 and y 0, 24, 48, ...
#include <cstdio>
#include <cstring>

#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "firmware/system_screens/sysapp/sysapp_art.h"
#include "registry/message_ids.h"

namespace {
// Paints the System application's screens from the current settings, without reading keys or
// changing a setting. Messages go through line and lines, which take pixel positions, while plain
// strings go through text_at, which takes a cell column and a row. Both work relative to the work
// area; only the direct pixel writes add kWorkTop themselves. Later drawing covers earlier
// drawing, so backgrounds and blank rows come before their text and shading comes after it.
constexpr int kBlackIndex = 0;
// 21 cells of 18 pixels take 378 pixels, so the last one is x 377.
constexpr int kLastColumn = 21;  // clips at x 377
constexpr int kRowHeight = 24;

void line(int y, int32_t n, int mode = 0) { msg_print_xy(-1, y, n, mode, kBlackIndex, 0); }
// The place in the array is the row: entry 3 lands at y 72. Reordering an array therefore moves
// lines on the screen.
void lines(const int32_t* numbers, int count) {
  for (int i = 0; i < count; ++i) line(kRowHeight * i, numbers[i]);
}
// Columns count from 1 but rows from 0: column 6, row 5 is x 90, y 120.
void text_at(int column, int row, const char* text, int mode = 0) {
  disp_print_xy(18 * (column - 1), kRowHeight * row, text, mode, -1, 0, 0xFFFF, 1);
}
// "[text]" from a message's text.
void bracketed(int row, int32_t n, int mode = 0) {
  // The joined text carries its own code page, and the font object made from it has to live until
  // text_at has drawn.
  MsgText t, out{0, "["};
  msg_get(n, &t);
  msg_text_cat(&out, &t);
  msg_text_append_calc(&out, "]");
  MsgCodePageFont font(out.code_page);
  text_at(1, row, out.text, mode);
}
void draw_bar(const uint16_t* pixels, int x, int y) {
  for (int dy = 0; dy < kSysappBarHeight; ++dy)
    for (int dx = 0; dx < kSysappBarWidth; ++dx)
      video_write(x + dx, kWorkTop + y + dy, pixels[dy * kSysappBarWidth + dx]);
}
// A line with the value right-aligned, reversed when selected.
void value_line(int y, int32_t n, int mode) {
  // 21 blanks paint the full row in the chosen mode first, so a selected row is reversed across
  // its width and not just behind the value.
  text_at(1, y / kRowHeight, "                     ", mode);
  const int width = msg_text_width(n, 0x100);
  // The start is the right edge less the text width: a value 60 pixels wide begins at 378 - 60 =
  // 318.
  msg_print_xy(kLastColumn, y, n, mode, kBlackIndex, 18 * kLastColumn - width);
}
}  // namespace

void sysapp_manager_screen(uint32_t page) {
  const SysappPicture& bg = kSysappBackground;
  // Drawn first, because the picture fills the work area and would cover the lines.
  pict_draw_work_area_z16(bg.width, bg.height, bg.data, bg.data_size);
  line(0, MSG_SYSTEM_MANAGER);
  // Page 0 is the first page; any other number shows the second.
  if (page == 0) {
    const int32_t items[] = {MSG_F1_DISPLAY_SETTINGS,     MSG_F2_POWER_PROPERTIES,     MSG_SYSTEM_MANAGER_KEYS,
                             MSG_SYSTEM_MANAGER_KEYS + 1, MSG_SYSTEM_MANAGER_KEYS + 2, MSG_F6_NEXT_PAGE};
    for (int i = 0; i < 6; ++i) line(kRowHeight * (i + 1), items[i]);
    return;
  }
  line(24, MSG_F1_BATTERY_SETTINGS);
  line(48, MSG_F2_USER_NAME);
  line(120, MSG_F5_OS_UPDATE);
  line(144, MSG_F6_NEXT_PAGE);
}

void sysapp_display_screen() {
  line(0, MSG_DISPLAY_SETTINGS);
  line(24, MSG_EMPTY_921);
  line(72, MSG_BACKLIGHT_LEVEL);
  line(96, MSG_EMPTY_922);
}

void sysapp_brightness_bar() {
  line(120, MSG_DARK);
  msg_print_right(6, 22, MSG_LIGHT);
  text_at(6, 5, "\xE6\x9A");
  text_at(14, 5, "\xE6\x9B");
  char level[8];
  std::snprintf(level, sizeof level, "%u/5", static_cast<unsigned>(g_brightness));
  text_at(9, 5, level);
  // The level text starts at column 9, x 144, exactly where the dark bar ends (126 + 18). The
  // light bar ends at 234, where the symbol in column 14 begins. Changing the bar width means
  // moving these too.
  draw_bar(kSysappBarDark, 126, 120);
  draw_bar(kSysappBarLight, 216, 120);
}

void sysapp_power_screen(uint32_t selected) {
  line(0, MSG_POWER_PROPERTIES);
  // Whole division: times from 1200 to 1319 give 10 and show 10 minutes, and everything else shows
  // 60.
  const int32_t power = g_power_off_time / 120 == 10 ? MSG_POWER_OFF_10_MIN : MSG_POWER_OFF_60_MIN;
  // Values other than 1 and 2 show as 3 minutes.
  const int32_t backlight = g_backlight_duration == 1   ? MSG_BACKLIGHT_30_SEC
                            : g_backlight_duration == 2 ? MSG_BACKLIGHT_1_MIN
                                                        : MSG_BACKLIGHT_3_MIN;
  const int32_t names[2] = {MSG_AUTO_POWER_OFF, MSG_BACKLIGHT_DURATION}, values[2] = {power, backlight};
  for (int i = 1; i <= 2; ++i) {
    // selected counts from 1, so 0 or a number above 2 leaves both settings unreversed.
    const int mode = selected == static_cast<uint32_t>(i) ? DRAW_REVERSE : 0;
    text_at(1, 2 * i, "                     ", mode);
    msg_print_xy(kLastColumn, 48 * i, names[i - 1], mode, kBlackIndex, 0);
    // Each setting takes two rows, name above value: the second has its name at y 96 and its value
    // at y 120.
    value_line(48 * i + kRowHeight, values[i - 1], mode);
  }
}

void sysapp_battery_screen() {
  line(0, MSG_BATTERY_SETTINGS);
  const bool nimh = g_battery_type == kBatteryNiMH;
  bracketed(1, nimh ? MSG_NIMH_BATTERIES : MSG_ALKALINE_BATTERIES);
  line(48, MSG_ALKALINE_BATTERIES, nimh ? 0 : DRAW_REVERSE);
  line(72, MSG_NIMH_BATTERIES, nimh ? DRAW_REVERSE : 0);
  // The other choice's row is shaded with a checker of white pixels.
  const int y = nimh ? 48 : 72;
  // Even rows start at x 0 and odd rows at x 1, so every second pixel turns white and the text
  // shows through half. This must follow the message lines, or they would draw over the pattern.
  for (int dy = 0; dy < kRowHeight; ++dy)
    for (int x = (dy % 2); x < kScreenWidth; x += 2) video_write(x, kWorkTop + y + dy, kWhite);
}

void sysapp_user_name_screen(const SysappUserRecord* user) {
  auto field = [](int row, const char* text) {
    // At most 19 bytes of the name, a two-byte character kept whole or left out.
    char out[24] = "[";
    // A null name inside a record is shown as empty brackets, like a null record.
    const char* name = text ? text : "";
    const int n = str_fit_length(name, str_length(name), 19);
    std::memcpy(out + 1, name, static_cast<size_t>(n));
    // 19 bytes and two brackets fill the 21 cells of a row; with the ending 0 that is 22 of the 24
    // bytes.
    out[n + 1] = ']';
    out[n + 2] = 0;
    text_at(1, row, out);
  };
  line(0, MSG_USER_NAME);
  field(1, user ? user->user_name : "");
  line(48, MSG_ORGANIZATION);
  field(3, user ? user->organization : "");
  line(96, MSG_USER_PASSWORD);
  // Fixed blanks: the user record has no password field to show.
  text_at(1, 5, "[        ]");
}

void sysapp_reset_screen1() {
  const int32_t items[] = {MSG_RESET,           MSG_RESET_F1_SETUP_DATA,     MSG_RESET_F2_MAIN_MEMORY,
                           MSG_RESET_F3_ADD_IN, MSG_RESET_F4_STORAGE_MEMORY, MSG_RESET_F5_ADD_IN_STORAGE,
                           MSG_F6_NEXT_PAGE};
  lines(items, 7);
}

void sysapp_reset_screen2() {
  const int32_t items[] = {MSG_RESET, MSG_RESET_KEYS, MSG_RESET_KEYS + 1, MSG_RESET_F3_LANGUAGE_FILE,
                           MSG_RESET_F4_RESET1};
  lines(items, 5);
  // Placed apart from the list, which ends at y 96, so the row at y 120 stays empty.
  line(144, MSG_F6_NEXT_PAGE);
}
