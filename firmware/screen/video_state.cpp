/*
 * Keeps small stores of display state, with the title and the indicators read and changed through
 * functions that take an op number. Both stores are static, so they last between calls, and a call
 * returns the content as it stands after the op. The frame colour is worked out when the pen
 * colour is set; a later change of the forced colour or examination state shows at the next such
 * call.
 */
#include "firmware/screen/video_state.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"

uint16_t disp_frame_colour = 0x0000;
uint8_t disp_forced_pen_colour = kNoForcedPenColour;

namespace {
char g_title[kStatusTitleMax + 1];
uint32_t g_title_words[3] = {1, 0, 0x700};
uint32_t g_status_word = 0;
uint8_t g_status_colours[2] = {7, 7};
}  // namespace

void disp_set_colour_mode(uint8_t flag) { g_display_colour_mode = flag; }

void disp_set_pen_colour(int colour_index) {
  // 0xFD fails this test and falls through to the next cases; an index of 0 to 7 wins even in
  // examination mode.
  if (disp_forced_pen_colour < 8)
    disp_frame_colour = palette_colour(disp_forced_pen_colour);
  else if (host_exam_state == EXAM_ON)
    disp_frame_colour = 0x07E0;
  else
    disp_frame_colour = palette_colour(colour_index);
}

// The returned pointer is the shared buffer itself, so a later clear or store changes the text an
// earlier caller still holds.
const char* disp_status_title(int op, const char* text, uint32_t* words) {
  if (op == 0) {
    g_title[0] = 0;
    g_title_words[0] = 1, g_title_words[1] = 0, g_title_words[2] = 0x700;
  } else if (op == 1) {
    if (words)
      for (int i = 0; i < 3; ++i) words[i] = g_title_words[i];
  } else if (op == 2) {
    if (words)
      for (int i = 0; i < 3; ++i) g_title_words[i] = words[i];
    int n = 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    while (s && s[n] && n < kStatusTitleMax) {
      if (str_is_lead_byte(s[n])) {
        // A pair is taken whole or not at all: at n 83 it would need 85 bytes, so the title ends
        // at 83. At n 82 it just fits and the closing 0 goes to index 84.
        if (n + 2 > kStatusTitleMax) break;
        g_title[n] = static_cast<char>(s[n]);
        g_title[n + 1] = static_cast<char>(s[n + 1]);
        n += 2;
      } else {
        g_title[n] = static_cast<char>(s[n]);
        ++n;
      }
    }
    g_title[n] = 0;
  }
  return g_title;
}

uint32_t disp_status_state(int op, uint32_t value, uint8_t* colour1, uint8_t* colour2) {
  switch (op) {
    case 0:
    case 1:
      g_status_word = op == 0 ? 0 : 0x303;
      g_status_colours[0] = g_status_colours[1] = 7;
      break;
    case 2:
      if (colour1) *colour1 = g_status_colours[0];
      if (colour2) *colour2 = g_status_colours[1];
      break;
    case 3:
      g_status_word = value;
      if (colour1) g_status_colours[0] = *colour1;
      if (colour2) g_status_colours[1] = *colour2;
      break;
    case 4:
      g_status_word |= value;
      break;
    case 5:
      g_status_word &= ~value;
      break;
    default:
      break;
  }
  return g_status_word;
}
