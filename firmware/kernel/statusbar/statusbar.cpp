// Redrawing the status area from the stored state.
#include "firmware/kernel/statusbar/statusbar.h"

#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_state.h"
#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"
#include "status_icons/status_icons.h"

// A slot with a null bitmap is skipped when drawing, and sbar_clear_title empties the slots by
// zeroing them.
SbarAppIcon g_sbar_app_icons[kSbarAppIcons] = {};
uint32_t g_sbar_enable = 1;
// Set by the setters here and by the busy indicator, cleared at the start of sbar_redraw.
uint32_t g_sbar_dirty = 0;
void (*g_sbar_menu_shift_icon)() = nullptr;

namespace {
void draw(const SbarIconImage& ic, int x, int y) { kglue_draw_nibbles(ic.data, x, y, ic.width, ic.height, 15); }

// Gives null for a state without an icon, and draw_standard_icon then draws nothing.
const SbarIconImage* shift_icon(uint8_t state) {
  switch (state) {
    case SHIFT_SHIFT: return &kIconShift[0];
    case SHIFT_CLIP: return &kIconShift[1];
    case SHIFT_ALPHA: return &kIconShift[2];
    case SHIFT_ALPHA_LOWER: return &kIconShift[3];
    case SHIFT_ALPHA_LOCK: return &kIconShift[4];
    case SHIFT_ALPHA_LOWER_LOCK: return &kIconShift[5];
    default: return nullptr;
  }
}

// Bits 4-6 hold the mode, bits 0-3 the digits and bit 7 picks the wide set. For example 0xA4 is
// mode 2, digits 4, wide, so kIconFixWide[4]; 0x93 is mode 1, wide, so kIconNorm[3] with its
// digits unused.
const SbarIconImage* format_icon(uint8_t format) {
  int mode = (format >> 4) & 7, digits = format & 15;
  bool wide = format & 0x80;
  switch (mode) {
    case 0: return &kIconNorm[wide ? 2 : 0];
    case 1: return &kIconNorm[wide ? 3 : 1];
    case 2: return wide ? &kIconFixWide[digits] : &kIconFix[digits];
    case 3: return wide ? &kIconSciWide[digits] : &kIconSci[digits];
    default: return nullptr;
  }
}

// Takes a single indicator bit, not a mask. A stored setting beyond its icon array leaves ic null,
// so that place keeps the plain background.
void draw_standard_icon(uint32_t bit) {
  const uint8_t* s = g_setup_record;
  const SbarIconImage* ic = nullptr;
  int x = 0, y = 2;
  switch (bit) {
    case SBAR_BATTERY: ic = &kIconBattery; x = 2; y = 1; break;
    case SBAR_SHIFT: ic = shift_icon(s[SETUP_SHIFT_STATE]); x = 18; break;
    case SBAR_INPUT: ic = s[SETUP_INPUT_MODE] < 2 ? &kIconInput[s[SETUP_INPUT_MODE]] : nullptr; x = 39; break;
    case SBAR_ANGLE: ic = s[SETUP_ANGLE] < 3 ? &kIconAngle[s[SETUP_ANGLE]] : nullptr; x = 76; break;
    case SBAR_FORMAT: ic = format_icon(s[SETUP_DISPLAY_FORMAT]); x = 105; break;
    case SBAR_FRACTION: ic = s[SETUP_FRACTION] < 2 ? &kIconFraction[s[SETUP_FRACTION]] : nullptr; x = 164; break;
    case SBAR_COMPLEX: ic = s[SETUP_COMPLEX] < 3 ? &kIconComplex[s[SETUP_COMPLEX]] : nullptr; x = 197; break;
  }
  if (ic) draw(*ic, x, y);
}

// Paints all 24 rows white first, then row 22 black as the dividing line; the checkerboard then
// covers rows 0-21, and row 23 stays white. Equal colours give a plain bar.
void draw_background(uint8_t c1, uint8_t c2) {
  std::memset(g_video_memory, 0xFF, 24 * kScreenWidth * 2);
  std::memset(g_video_memory + 22 * kScreenWidth * 2, 0, kScreenWidth * 2);
  // The two rows of the checkerboard built once and copied: the bar is
  // drawn again before every key read that finds it marked.
  const uint16_t a = kglue_palette(c1), b = kglue_palette(c2);
  uint8_t rows[2][kScreenWidth * 2];
  for (int x = 0; x < kScreenWidth; ++x)
    for (int odd = 0; odd < 2; ++odd) {
      // Row 0 starts with c1 and row 1 with c2. Pixels are stored high byte first, whatever the
      // host's order.
      const uint16_t c = ((x ^ odd) & 1) == 0 ? a : b;
      rows[odd][2 * x] = static_cast<uint8_t>(c >> 8);
      rows[odd][2 * x + 1] = static_cast<uint8_t>(c);
    }
  for (int y = 0; y < 22; ++y) std::memcpy(g_video_memory + y * kScreenWidth * 2, rows[y & 1], kScreenWidth * 2);
}

// The title record has three words. Word 0 holds the alignment in its low half and a signed offset
// in its high half, word 1 the message number, and word 2 the foreground in byte 0, the background
// in byte 1 and the part order in its high half.
void draw_title() {
  uint32_t words[3] = {};
  kglue_status_title(1, nullptr, words);
  const char* text = kglue_status_title(3, nullptr, nullptr);
  uint32_t message = words[1];
  int align = static_cast<int16_t>(words[0] & 0xFFFF), offset = static_cast<int16_t>(words[0] >> 16);
  uint16_t fg = kglue_palette(words[2] & 0xFF), bg = kglue_palette((words[2] >> 8) & 0xFF);
  uint32_t order = words[2] >> 16;
  bool has_text = text && text[0], has_msg = message != 0;
  // The parts in drawing order: 't' the text, 'm' the message.
  char parts[3] = {};
  // Order 0 prefers the text and falls back to the message; an unknown order prefers the message
  // and falls back to the text. Orders 1 and 2 show both where present.
  switch (order) {
    case 0: parts[0] = has_text ? 't' : 'm'; break;
    case 1: parts[0] = 't'; parts[1] = 'm'; break;
    case 2: parts[0] = 'm'; parts[1] = 't'; break;
    default: parts[0] = has_msg ? 'm' : 't'; break;
  }
  // The width must be known before printing, since right alignment and centring place the start by
  // it.
  int total = 0;
  for (char* p = parts; *p; ++p) {
    if (*p == 't' && has_text) total += kglue_text_width(text);
    if (*p == 'm' && has_msg) total += kglue_message_width(message);
  }
  int left = sbar_title_left(), x;
  // For a total of 100 and offset 0, alignment 2 starts at 283. Alignment 4 centres in the space
  // right of the icons and ignores the offset: with left at 228 it gives 228 + 78 - 50 = 256.
  switch (align) {
    case 2: x = offset - total + 383; break;
    case 3: x = offset; break;
    case 4: x = left + (384 - left) / 2 - total / 2; break;
    default: x = left + offset; break;
  }
  for (char* p = parts; *p; ++p) {
    // The print calls return the x at which the next part starts.
    if (*p == 't' && has_text) x = kglue_print_medium(x, 3, text, fg, bg);
    if (*p == 'm' && has_msg) x = kglue_print_message_medium(x, 3, message, fg, bg);
  }
}

void draw_app_icons() {
  int left = sbar_title_left();
  for (const SbarAppIcon& r : g_sbar_app_icons) {
    if (!r.bitmap) continue;
    int x;
    switch (r.placement) {
      case 1: x = left + r.offset; break;
      case 2: x = 384 - r.offset - r.width; break;
      case 3: x = r.offset; break;
      default: continue;
    }
    // Icons are held to the 22 rows above the line and centred in them: a height of 16 gives y =
    // 3.
    int h = r.height > 22 ? 22 : r.height;
    kglue_draw_nibbles(r.bitmap, x, (22 - h) / 2, r.width, h, 15);
  }
}
}  // namespace

void sbar_mark_dirty() { g_sbar_dirty = 1; }

// The first free column after the standard icons. 0x7C covers input, fraction, angle, complex and
// format: any one of them reserves the whole strip up to 228, so the title doesn't move as they
// change.
int32_t sbar_title_left() {
  uint32_t word = kglue_status_state(2, 0, nullptr, nullptr);
  if (word & 0x7C) return 228;
  if (word & SBAR_SHIFT) return 39;
  if (word & SBAR_BATTERY) return 18;
  return 0;
}

void sbar_redraw() {
  uint8_t c1 = 7, c2 = 7;
  uint32_t word = kglue_status_state(2, 0, &c1, &c2);
  // Cleared before the early returns, so a call that draws no bar also uses up the mark.
  g_sbar_dirty = 0;
  if (!g_video_memory) return;
  if (g_sbar_enable == 0) {
    if (g_kern_menu_flag && g_sbar_menu_shift_icon) g_sbar_menu_shift_icon();
    return;
  }
  draw_background(c1, c2);
  // The background has just covered the busy indicator; without this sbar_busy_show_once would
  // take it as still visible.
  sbar_busy_forget();
  static const uint32_t kOrder[] = {SBAR_BATTERY, SBAR_SHIFT, SBAR_ANGLE, SBAR_COMPLEX,
                                    SBAR_FORMAT, SBAR_FRACTION, SBAR_INPUT};
  for (uint32_t bit : kOrder)
    if (word & bit) draw_standard_icon(bit);
  // Bits 10-11 name a mode icon that nothing in this edition sets.
  if (word & SBAR_TITLE) draw_title();
  // Drawn last, so an application icon covers the title where they overlap.
  if (word & SBAR_APP_ICONS) draw_app_icons();
}

void sbar_set_colours(uint8_t c1) {
  uint8_t white = 7;
  // The word is read and handed back unchanged, so the indicator bits survive a colour change.
  uint32_t word = kglue_status_state(2, 0, nullptr, nullptr);
  kglue_status_state(3, word, &c1, &white);
  g_sbar_dirty = 1;
}

void sbar_set_title_message(uint32_t message, uint8_t background) {
  // Alignment, offset, foreground and order are all 0, so the title starts at sbar_title_left(). A
  // background of 5 becomes 0x0500.
  uint32_t words[3] = {0, message, static_cast<uint32_t>(background) << 8};
  kglue_status_title(2, "", words);
  g_sbar_dirty = 1;
}

// Either pointer may be null; a null text just asks for the length. The caller's buffer needs one
// byte more than the returned length for the terminator.
uint32_t sbar_get_title(char* text, uint32_t* record) {
  // The title may hold a name in tokens: Xmin's second byte 0 ends nothing.
  const char* t = kglue_status_title(3, nullptr, nullptr);
  const int n = t ? str_length_n(t, kStatusTitleMax + 1) : 0;
  if (text) {
    std::memcpy(text, t ? t : "", static_cast<size_t>(n));
    text[n] = 0;
  }
  if (record) kglue_status_title(1, nullptr, record);
  return static_cast<uint32_t>(n);
}

// With mark_dirty 0 the old title stays on screen until something else marks the bar.
void sbar_clear_title(uint32_t mark_dirty) {
  kglue_status_title(0, nullptr, nullptr);
  std::memset(g_sbar_app_icons, 0, sizeof g_sbar_app_icons);
  if (mark_dirty) g_sbar_dirty = 1;
}

// Draws directly and leaves the dirty mark alone. sbar_redraw paints over this place and doesn't
// draw the icon again itself.
void sbar_draw_exam_icon() {
  if (host_exam_state != EXAM_ON || !g_video_memory) return;
  kglue_draw_nibbles(kIconExam.data, 343, 0, kIconExam.width, kIconExam.height, 15);
}
