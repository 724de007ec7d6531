// The colour popup a new memo starts with: four sample notes in a grid,
// chosen by their number, by the arrows and EXE.
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/scrollbar/area_fill.h"

// Offers four colour samples in a popup and returns the number picked, or 0 when cancelled. The
// loop draws the samples, reads a key and lets notr_memo_colour_step move the highlight; a digit
// picks at once, while EXE takes the highlighted number. notr_memo_colour_of turns such a number
// into a palette index. The table alternates left and right samples, and draw relies on that order
// to place the labels.
const NotrMemoColourEntry kNotrMemoColourTable[kNotrMemoColourEntries] = {
    {1, "1", kNotrMemoMagenta, 74, 46, 181, 69},
    {3, "3", kNotrMemoCyan, 218, 46, 325, 69},
    {2, "2", kNotrMemoGreen, 74, 94, 181, 117},
    {4, "4", kNotrMemoYellow, 218, 94, 325, 117},
};

namespace {
constexpr uint16_t kPopupFamilyBits = 0xF7;
constexpr int kBoxLeft = 27, kBoxTop = 34, kBoxRight = 357, kBoxBottom = 129;
constexpr int kCell = 24, kCellWidth = 18;
constexpr int kLabelColumn[2] = {3, 11};  // text-cursor cells of the labels, left and right
constexpr int kBlack = 0, kWhite = 7;

// The order RIGHT walks: row by row.
constexpr int kRowOrder[4] = {1, 3, 2, 4};

// The box drawer handed to popup_session_begin. It fills first and outlines second, since the fill
// covers the border pixels too.
void plain_frame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  area_fill_clipped(x1, y1, x2, y2, kWhite);
  area_outline_clipped(x1, y1, x2, y2, kBlack);
}

void draw(int highlighted) {
  for (int i = 0; i < kNotrMemoColourEntries; ++i) {
    const NotrMemoColourEntry& e = kNotrMemoColourTable[i];
    const NotrMemoBuffer sample = {{}, static_cast<uint8_t>(e.colour), 0};
    // Slot 0 lies outside 6-9, so the sample gets the plain black frame.
    notr_memo_box_draw(e.x2, e.x1, e.y1, e.y2, &sample, 0, 0, kNotrMemoSampleTabWidth);
    const int mode = static_cast<int>(e.number) == highlighted ? DRAW_REVERSE : 0;
    // Rounds the sample's top to the nearest cell row: 46 gives 58 / 24 = 2, printed at y 48, and
    // 94 gives 106 / 24 = 4, at y 96.
    const int row = (e.y1 + kCell / 2) / kCell;  // the cell row beside the sample
    disp_print_xy(kLabelColumn[i % 2] * kCellWidth, row * kCell, e.label, mode, -1, 0, 0xFFFF, 1);
  }
}
}  // namespace

uint8_t notr_memo_colour_of(int choice) {
  switch (choice) {
    case 1:
      return kNotrMemoMagenta;
    case 2:
      return kNotrMemoGreen;
    case 3:
      return kNotrMemoCyan;
    case 4:
      return kNotrMemoYellow;
    default:
      return kNotrNoMemoColor;
  }
}

int notr_memo_colour_step(int number, uint32_t key) {
  // This guard also protects the search below, which would run past kRowOrder for a number that is
  // not in it.
  if (number < 1 || number > 4) return 1;
  switch (key) {
    case KEY_DOWN:
      return number % 4 + 1;
    case KEY_UP:
      // Adding 2 before the wrap steps back by one without going negative: 1 gives 3 % 4 + 1 = 4,
      // and 3 gives 5 % 4 + 1 = 2.
      return (number + 2) % 4 + 1;
    case KEY_RIGHT:
    case KEY_LEFT: {
      int at = 0;
      while (kRowOrder[at] != number) ++at;
      // Three places forward modulo 4 is one place back: LEFT from number 1 goes from index 0 to
      // index 3, number 4.
      return kRowOrder[(at + (key == KEY_RIGHT ? 1 : 3)) % 4];
    }
    default:
      return number;
  }
}

int notr_memo_colour_popup() {
  const uint16_t family = g_fkey_family_disable;
  g_fkey_family_disable = kPopupFamilyBits;
  PopupSession session{};
  popup_session_begin(&session, POPUP_SAVE_CURSOR, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 1, plain_frame);
  int highlighted = 1, chosen = 0;
  for (;;) {
    draw(highlighted);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (code >= '1' && code <= '4') {
        chosen = static_cast<int>(code - '0');
        break;
      }
      continue;
    }
    if (code == KEY_EXE) {
      chosen = highlighted;
      break;
    }
    // chosen is still 0 here, which is the cancelled result; the break makes sure the session is
    // ended and the family word restored.
    if (code == KEY_EXIT || code == KEY_AC || code == KEY_QUIT) break;
    highlighted = notr_memo_colour_step(highlighted, code);
  }
  popup_session_end(&session);
  g_fkey_family_disable = family;
  return chosen;
}
