// STAND-INS for screen-layer services that are not in the tree yet: the
// medium-font printer and width, message texts, function-key label images,
// the overflow popup and the cursor kind. Each forwards to nothing but the
// trace; replace the bodies with calls of the real ones as they land and
// delete this file when none is left.
#include <cstring>
#include <string>

#include "firmware/kernel/kern_glue.h"
#include "firmware/kernel/setup_record.h"
#include "host/core/display_words.h"
#include "host/core/host_message.h"

namespace {
constexpr int kStandinCharWidth = 10;  // a fixed pitch until the real font measures

struct Message {
  uint32_t number;
  const char* text;
};
const Message kMessages[] = {
    {10, "Press [MENU] KEY "},  {36, "MAIN MEMORY"},    {37, "         CLEARED!"},
    {38, ""},                   {39, ""},               {3145, "Only python app"},
    {3146, "is available."},    {3147, ""},             {3148, "SAMPLE | MAIN MENU"},
    {1670, "Rov-Uvudov"},       {1671, "Statistics"},   {1672, "Noterra"},
    {1673, "Spreadsheet"},      {1674, "Graph"},        {1675, "Dyna Graph"},
    {1676, "Table"},            {1677, "Recursion"},    {1678, "Conic Graphs"},
    {1679, "Equation"},         {1680, "Program"},      {1681, "Financial"},
    {3077, "D-LOG4"},           {1683, "Link"},         {1684, "Memory"},
    {1685, "System"},           {3136, "Python"},       {1687, "Geometry"},
    {1689, "Picture Plot"},     {3083, "3D Graph"},     {1688, "Conversion"},
    {1686, "Tabulon"},
};
}  // namespace

int kglue_text_width(const char* text) {
  return text ? static_cast<int>(std::strlen(text)) * kStandinCharWidth : 0;
}

int kglue_print_medium(int x, int row, const char* text, uint16_t fg, uint16_t bg) {
  (void)fg, (void)bg;
  if (!text) return x;
  host_trace_text(x, row, "medium", std::string(text));
  return x + kglue_text_width(text);
}

const char* kglue_message(uint32_t number) {
  for (const Message& m : kMessages)
    if (m.number == number) return m.text;
  return "";
}

int kglue_message_width(uint32_t number) { return kglue_text_width(kglue_message(number)); }

void kglue_fkey_label(int32_t label, uint8_t* image) {
  (void)label;
  std::memset(image, 0, 192);
}

void kglue_overflow_popup(const char* what) { (void)what; }

void kglue_cursor_from_shift_keep() {
  uint8_t s = g_setup_record[SETUP_SHIFT_STATE];
  bool insert = g_setup_record[SETUP_INSERT] != 1;
  int code;
  if (!insert)
    code = s == 1 ? 7 : s == 2 ? 11 : (s == 4 || s == 132) ? 9 : (s == 8 || s == 136) ? 10 : 6;
  else
    code = s == 1 ? 1 : s == 2 ? 5 : (s == 4 || s == 132) ? 3 : (s == 8 || s == 136) ? 4 : 0;
  static const int kKinds[13] = {0, 0, 0, 0, 0, 8, 16, 17, 0, 18, 20, 24, 64};
  g_cursor.kind = static_cast<uint32_t>(kKinds[code]);
  g_cursor.on = 1;
  g_cursor.pixel_mode = 0;
}

uint32_t kglue_cursor_shown() { return g_cursor.on.load(); }

// --- Drawing and status stores (stand-ins for the screen layer's own) ---
#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"

namespace {
const uint16_t kPalette[16] = {0x0000, 0x001F, 0x07E0, 0x07FF, 0xF800, 0xF81F, 0xFFE0, 0xFFFF,
                               0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0xFBE0, 0xFFDF};
char g_title_text[85] = {};
uint32_t g_title_words[3] = {1, 0, 0x700};
uint32_t g_status_word = 0;
uint8_t g_status_c1 = 7, g_status_c2 = 7;
uint16_t g_pen_colour = 0xFFFF;
}  // namespace

uint16_t kglue_palette(int index) { return kPalette[index & 15]; }

uint16_t kglue_read_pixel(int x, int row) {
  if (!g_video_memory || x < 0 || x >= kScreenWidth || row < 0 || row >= kScreenHeight) return 0xFFFF;
  const uint8_t* p = g_video_memory + (row * kScreenWidth + x) * 2;
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

void kglue_write_pixel(int x, int row, uint16_t v) {
  if (!g_video_memory || x < 0 || x >= kScreenWidth || row < 0 || row >= kScreenHeight) return;
  uint8_t* p = g_video_memory + (row * kScreenWidth + x) * 2;
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

void kglue_draw_nibbles(const uint8_t* data, int x, int y, int width, int height, int transparent) {
  if (!data) return;
  int stride = (width + 1) / 2;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      uint8_t b = data[r * stride + c / 2];
      int index = (c & 1) ? (b & 15) : (b >> 4);
      if (index == transparent) continue;
      kglue_write_pixel(x + c, y + r, kPalette[index]);
    }
}

const char* kglue_status_title(int op, const char* text, uint32_t* words) {
  if (op == 0) {
    g_title_text[0] = 0;
    g_title_words[0] = 1;
    g_title_words[1] = 0;
    g_title_words[2] = 0x700;
  } else if (op == 1 && words) {
    std::memcpy(words, g_title_words, sizeof g_title_words);
  } else if (op == 2) {
    if (words) std::memcpy(g_title_words, words, sizeof g_title_words);
    size_t n = 0;
    if (text) {
      // Whole characters only: a lead byte needs its second byte.
      while (text[n] && n < 84) {
        unsigned char c = static_cast<unsigned char>(text[n]);
        bool lead = c == 0x7F || c == 0xE5 || c == 0xE6 || c == 0xE7 || c == 0xF7 || c == 0xF9;
        if (lead && n + 2 > 84) break;
        n += lead ? 2 : 1;
      }
      std::memcpy(g_title_text, text, n);
    }
    g_title_text[n] = 0;
  }
  return g_title_text;
}

uint32_t kglue_status_state(int op, uint32_t value, uint8_t* c1, uint8_t* c2) {
  switch (op) {
    case 0: g_status_word = 0; g_status_c1 = g_status_c2 = 7; break;
    case 1: g_status_word = 0x303; g_status_c1 = g_status_c2 = 7; break;
    case 2:
      if (c1) *c1 = g_status_c1;
      if (c2) *c2 = g_status_c2;
      break;
    case 3:
      g_status_word = value;
      if (c1) g_status_c1 = *c1;
      if (c2) g_status_c2 = *c2;
      break;
    case 4: g_status_word |= value; break;
    case 5: g_status_word &= ~value; break;
    default: break;
  }
  return g_status_word;
}

void kglue_set_colour_mode(uint8_t full) { g_display_colour_mode = full; }

void kglue_set_pen_colour(int index) {
  g_pen_colour = host_exam_state == EXAM_ON ? 0x07E0 : kPalette[index & 15];
}
