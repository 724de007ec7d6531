// The fade slider of background pictures and its direct entry.
#include <cstdio>
#include <cstdlib>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/picture/numberboxes/number_boxes.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFieldColour = 0xCE59;
constexpr uint16_t kFadeLock = 0x40;
constexpr uint16_t kFamiliesOff = 0x80 | 0x10;  // CATALOG and CLIP
constexpr int kChanged = -12, kDone = 0, kLeft = -2;
constexpr int kTextRow = 146;
constexpr int kDigitsEnd = 75;
// The direct entry: up to three digits from cell 3 (x 36) on the text row.
constexpr int kEntryFirstColumn = 3, kEntryDigits = 3;

// The knob, 8 x 20 RGB565: rows 2-17 are all the same.
constexpr uint16_t kKnobTop[2][8] = {
    {0xFF7D, 0xFF7D, 0xFE38, 0xFE38, 0xFE38, 0xFE38, 0xFC71, 0xE800},
    {0xFC10, 0xFF1C, 0xFD96, 0xFD96, 0xFD96, 0xFD96, 0xF820, 0x7800},
};
constexpr uint16_t kKnobMiddle[8] = {0xF986, 0xFA8A, 0xF800, 0xF800, 0xF800, 0xF800, 0xA000, 0x7800};
constexpr uint16_t kKnobBottom[2][8] = {
    {0xE800, 0xB000, 0x7800, 0x7800, 0x7800, 0x7800, 0x7800, 0x7800},
    {0x8000, 0x7800, 0x7800, 0x7800, 0x7800, 0x7800, 0x7800, 0x7800},
};
const uint16_t* knob_row(int r) { return r < 2 ? kKnobTop[r] : r < 18 ? kKnobMiddle : kKnobBottom[r - 18]; }

// y counts from the top of the work area; kWorkTop moves it to the screen row. Points outside the
// work area are dropped.
void put(int32_t x, int32_t y, uint16_t c) {
  if (video_in_work_area(x, y)) video_write(x, y + kWorkTop, c);
}
// Packs one 8-bit level into RGB565 by keeping its top 5, 6 and 5 bits: 200 gives 0xC800 | 0x0640
// | 0x19 = 0xCE59, the same value as kFieldColour.
uint16_t grey(int g) { return static_cast<uint16_t>((g & 0xF8) << 8 | (g & 0xFC) << 3 | g >> 3); }

// A text in the medium font, black, transparent, at (x, row).
int print_medium(int x, int y, const char* text) { return font_print_medium_colours(-1, x, y, text, 1, 0, 7, nullptr); }
}  // namespace

// Paints from back to front: frame, field, grey ramp, ramp edges, knob, then the number. Later
// steps cover earlier ones, so the order matters.
void popup_fade_slider_draw(int32_t percent) {
  popup_draw_frame(27, 130, 357, 178);
  for (int32_t y = 138; y <= 170; ++y)
    for (int32_t x = 35; x <= 349; ++x) put(x, y, kFieldColour);
  // One column for each grey level, from black at x 92 to white at x 347.
  for (int i = 0; i < 256; ++i)
    for (int32_t y = 142; y <= 165; ++y) put(92 + i, y, grey(i));
  // The top two rows run at half brightness, 0 to 127. The bottom two are filled from the right
  // and run from 129 at x 94 up to 255 at x 346.
  for (int i = 1; i <= 254; ++i) {
    put(92 + i, 142, grey(i / 2));
    put(92 + i, 143, grey(i / 2));
    put(348 - i, 164, grey((256 - i / 2) % 256));
    put(348 - i, 165, grey((256 - i / 2) % 256));
  }
  put(347, 142, 0x1084);
  put(93, 165, 0x1084);
  // At i = 1 the bottom edge's level 256 wraps to 0 and leaves x 347 black, so these two white
  // pixels have to come after the loop.
  put(347, 164, 0xFFFF);
  put(347, 165, 0xFFFF);
  // The travel is 248, the 256 ramp columns less the knob's width of 8. At 50 the knob starts at
  // 92 + 124 = 216; at 100 it covers 340 to 347, ending on the last ramp column.
  int32_t kx = 92 + percent * 248 / 100;
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 8; ++c) put(kx + c, 144 + r, knob_row(r)[c]);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d", static_cast<int>(percent));
  // The digits end at x 75; the "%" follows them with a pixel of room (placed
  // at 40 plus the width of "100" it would cover the last digit).
  print_medium(kDigitsEnd - font_width_medium(digits), kTextRow, digits);
  print_medium(kDigitsEnd + 1, kTextRow, "%");
}

int popup_fade_number(int32_t old, uint32_t first_digit) {
  // The insert setting is changed only while the edit line runs; both ways out of the loop reach
  // the line that puts it back.
  uint8_t insert = g_setup_record[SETUP_INSERT];
  g_setup_record[SETUP_INSERT] = 2;
  // The edit line's digit field over the percentage, starting with the typed
  // digit; out-of-range numbers show the error box and editing goes on.
  static char digits[kEntryDigits + 2];
  digits[0] = static_cast<char>(first_digit);
  digits[1] = 0;
  int result = old;
  while (input_read_digits({kTextRow, kEntryFirstColumn, kEntryFirstColumn + kEntryDigits, kEntryDigits, 0}, digits,
                           1) == INPUT_ACCEPTED) {
    int n = std::atoi(digits);
    // A number over 100, such as 250, shows the error and reads again with the same buffer. If the
    // edit line ends in another way, result still holds old.
    if (n <= 100) {
      result = n;
      break;
    }
    err_show_box(ERR_OUT_OF_DOMAIN, 1);
  }
  g_cursor.on = 0;
  g_setup_record[SETUP_INSERT] = insert;
  return result;
}

// Handles at most one change per call: after a step or a direct entry it returns kChanged, and the
// caller draws again and calls back. The lock, cursors and disabled key families are set up before
// the loop and undone after it, so new ways out of the loop must still reach the restoring lines.
int popup_fade_slider(int32_t* percent) {
  uint8_t shift = setup_shift_state();
  if (shift) setup_set_shift_state(0);
  if (g_display_colour_mode == 0) return kDone;
  uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = static_cast<uint16_t>(families | kFamiliesOff);
  CursorState cursor;
  popup_save_cursor(&cursor);
  GraphCursorState graph = g_graph_cursor;
  g_graph_cursor.shown = 0;
  disp_cursor_off();
  fkey_lock_set(kFadeLock);
  // This result stands when the percentage is outside 0 to 100, since the loop is then skipped.
  int result = kLeft;
  if (*percent >= 0 && *percent <= 100) {
    for (bool done = false; !done;) {
      popup_fade_slider_draw(*percent);
      // The inner loop reads keys without repainting; it ends when a key finishes the call or asks
      // for a redraw.
      for (bool redraw = false; !done && !redraw;) {
        uint32_t code = 0;
        uint32_t is_char = key_read(&code, 0, nullptr);
        if (is_char) {
          // Any character key ends the call as changed, even one that is not a digit or an entry
          // that kept the old number.
          if (code >= '0' && code <= '9') *percent = popup_fade_number(*percent, code);
          result = kChanged;
          done = true;
        } else if (code == KEY_LEFT) {
          // Steps of 5 stop at the ends: 3 goes to 0, and on the right 97 goes to 100. At the end
          // itself the key does nothing and the next one is read.
          if (*percent > 0) {
            *percent = *percent > 5 ? *percent - 5 : 0;
            result = kChanged;
            done = true;
          }
        } else if (code == KEY_RIGHT) {
          if (*percent < 100) {
            *percent = *percent < 95 ? *percent + 5 : 100;
            result = kChanged;
            done = true;
          }
        } else if (code == KEY_EXE) {
          result = kDone;
          done = true;
        } else if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) {
          result = kLeft;
          done = true;
        } else {
          // Other keys leave the percentage alone but have the slider painted again.
          redraw = true;
        }
      }
    }
  }
  disp_restore_cursor(&cursor);
  g_graph_cursor = graph;
  g_fkey_family_disable = families;
  setup_set_shift_state(shift);
  fkey_lock_clear(kFadeLock);
  return result;
}
