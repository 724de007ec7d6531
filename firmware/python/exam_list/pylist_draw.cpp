// Drawing the list screen: background, title, six rows (the selected one in
// reverse) each with the script icon, or "No Data" for an empty folder.
#include <cstdio>
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/picture/pict.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

namespace {
// Paints one frame of the list and reports the row on which the selection stands. pylist_draw
// first has pylist_shift_window read the chain again, then walks it from the first shown entry,
// handing each to print_row, which takes its text from pylist_format_row and its picture from
// pylist_draw_icon. Rows are 24 pixels apart with the title at y 0, so row 1 starts at y 24. The
// entries belong to the window and are only read while painting.
constexpr int kBackground = 26;
constexpr int kProgramBackground = 3;
constexpr int kColumns = 21;
constexpr uint16_t kInk = 0x0000, kPaper = 0xFFFF;
constexpr int kTitleColour = 1, kBlackIndex = 0;  // palette indices

// The script icon, 18 x 24: a sheet with a folded corner and two snakes'
// worth of colour. Letters: '.' the transparent colour, 'k' black, 'w'
// white, 'b' blue, 'y' yellow, 'g' grey.
const char* const kIcon[24] = {
    "..................", "..kkkkkkkkkk......", "..kwwwwwwwwkk.....", "..kwwwwwwwwkgk....",
    "..kwwwwwwwwkggk...", "..kwwwwwwwwkkkkk..", "..kwwwwwwwwwwwwk..", "..kwwbbbbwwwwwwk..",
    "..kwbbwbbbwwwwwk..", "..kwbbbbbbwwwwwk..", "..kwwwwbbbyyyywk..", "..kwbbbbbbyyyywk..",
    "..kwbbbbbyyyyyyk..", "..kwbbbbyyyyyywk..", "..kwwbbbyywwwwwk..", "..kwwwwwyyyyyywk..",
    "..kwwwwwyyywyywk..", "..kwwwwwwyyyywwk..", "..kwwwwwwwwwwwwk..", "..kwwwwwwwwwwwwk..",
    "..kkkkkkkkkkkkkk..", "..................", "..................", "..................",
};

uint16_t icon_colour(char c) {
  switch (c) {
    case 'k': return kInk;
    case 'w': return kPaper;
    case 'b': return 0x2A9A;
    case 'y': return 0xFEA0;
    case 'g': return 0xA514;
    default: return palette_colour(14);
  }
}

// A null entry prints 21 spaces and no icon, which is how rows past the end of the list are
// filled.
void print_row(const PyListEntry* e, int row, bool selected) {
  char text[64];
  if (e) {
    pylist_format_row(e, text, selected);
  } else {
    std::memset(text, ' ', kColumns);
    text[kColumns] = 0;
  }
  int y = 24 * row;
  disp_print_xy(0, y, text, selected ? DRAW_REVERSE : DRAW_TRANSPARENT, -1, kInk, kPaper, 1);
  // Comes after the text, whose line starts at x 0 and would otherwise be printed over the icon.
  if (e) pylist_draw_icon(y);
}
}  // namespace

void pylist_draw_icon(int y) {
  static uint8_t bytes[18 * 24 * 2];
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 18; ++c) {
      uint16_t v = icon_colour(kIcon[r][c]);
      // High byte first: blue 0x2A9A is stored as 0x2A, 0x9A.
      bytes[2 * (r * 18 + c)] = static_cast<uint8_t>(v >> 8);
      bytes[2 * (r * 18 + c) + 1] = static_cast<uint8_t>(v);
    }
  BitmapDesc d{18, y, 0, 0, 18, 24, BITMAP_RGB565, bytes, 0, 7, 14, 0, 1, 0};
  disp_blit_bitmap_area(&d);
}

void pylist_format_row(const PyListEntry* e, char* text, int) {
  char line[50];
  std::memset(line, ' ', 49);
  line[49] = 0;
  for (int i = 0; i < 9; ++i) {
    unsigned char b = static_cast<unsigned char>(i < 8 ? e->name[i] : 0);
    line[2 + i] = b ? static_cast<char>(b) : ' ';
  }
  if (e->password[0]) line[12] = '*';
  line[14] = ':';
  // The figure shown is the size plus 20, rounded up to a multiple of 4: a size of 101 gives 121
  // and prints as 124.
  uint32_t use = e->size + 20;
  if (use % 4) use += 4 - use % 4;
  char number[16];
  int n = std::snprintf(number, sizeof number, "%u", use);
  // Six digits at most fill columns 15 to 20, clear of the colon in column 14; a longer number
  // keeps its last six.
  if (n > 6) n = 6;
  std::memcpy(line + kColumns - n, number + (std::strlen(number) - n), n);  // ascii: digits
  // Column 13 holds the two-byte mark of a base-mode program: the text
  // grows by one byte there.
  int out = 0;
  for (int i = 0; i < kColumns; ++i) {
    if (i == 13 && e->flag == 1) {
      text[out++] = static_cast<char>(0xE5);
      text[out++] = static_cast<char>(0xB5);
    } else {
      text[out++] = line[i];
    }
  }
  text[out] = 0;
}

void pylist_draw(PyListWindow* w, int* row_out, int program_mode) {
  g_kern_colour_request = 0x8010;
  if (pict_draw_builtin(program_mode ? kProgramBackground : kBackground) != 0) disp_clear_work_area(7);
  // Can free the old entries and build new ones, so w->shown and w->selected are read only after
  // this call.
  pylist_shift_window(w, program_mode);
  msg_print_xy(-1, 0, program_mode ? MSG_PROGRAM_TITLE : MSG_PYTHON, DRAW_TRANSPARENT, kTitleColour, 0);
  fkey_draw_bar();
  g_cursor.on = 0;
  if (!w->selected) {
    for (int row = 1; row <= kPyListRows; ++row) print_row(nullptr, row, false);
    // Printed after the blank rows because y 72 is the top of row 3.
    msg_print_xy(-1, 72, program_mode ? MSG_NO_PROGRAMS : MSG_NO_DATA, DRAW_TRANSPARENT, kBlackIndex, 0);
  } else {
    PyListEntry* e = w->shown;
    for (int row = 1; row <= kPyListRows; ++row) {
      bool selected = e && e == w->selected;
      // Written only when the selected entry is met, so the caller sets a default first.
      if (selected && row_out) *row_out = row;
      print_row(e, row, selected);
      e = pylist_next(e);
    }
  }
  host_request_repaint();
}
