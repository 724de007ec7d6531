// The sticky-note box of a memo and the places it is drawn: over the
// document for the current strip, and the four slots of the memo list (a
// selected slot gets a blue double frame).
#include <cstring>

#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/screen/scrollbar/area_fill.h"

namespace {
constexpr int kViewBottom = 167;  // the document view's last row
constexpr int kBlack = 0, kBlue = 1, kWhite = 7;
constexpr int kShadow = 2;

constexpr NotrMemoSlot kSlots[kNotrMemoSlots] = {
    {36, 66, 346, 92},                                                              // the current strip's box
    {36, 25, 346, 51}, {36, 62, 346, 88}, {36, 99, 346, 125}, {36, 136, 346, 162},  // the list
    {36, 25, 346, 51}, {36, 62, 346, 88}, {36, 99, 346, 125}, {36, 136, 346, 162},  // selected
};

// A fill clipped to the document view as well as to the work area.
void fill(int x1, int y1, int x2, int y2, int colour) {
  if (y2 > kViewBottom) y2 = kViewBottom;
  if (y1 > y2 || x1 > x2) return;
  area_fill_clipped(x1, y1, x2, y2, colour);
}
void frame(int x1, int y1, int x2, int y2, int colour) {
  fill(x1, y1, x2, y1, colour);
  fill(x1, y2, x2, y2, colour);
  fill(x1, y1, x1, y2, colour);
  fill(x2, y1, x2, y2, colour);
}
}  // namespace

NotrMemoSlot notr_memo_box_slot(int slot) { return kSlots[slot >= 1 && slot <= kNotrMemoSlots ? slot - 1 : 0]; }

void notr_memo_box_draw(int right, int left, int top, int bottom, const NotrMemoBuffer* memo, int slot, int print_text,
                        int tab) {
  fill(left + 1, top + 1, right - 1, bottom - 1, kWhite);
  const bool selected = slot >= 6 && slot <= kNotrMemoSlots;
  frame(left, top, right, bottom, selected ? kBlue : kBlack);
  if (selected) frame(left + 1, top + 1, right - 1, bottom - 1, kBlue);
  const int inner = selected ? 2 : 1;
  if (memo && memo->color < 16) fill(right - tab + 1, top + inner, right - inner, bottom - inner, memo->color);
  fill(right + 1, top + kShadow, right + kShadow, bottom + kShadow, kBlack);
  fill(left + kShadow, bottom + 1, right + kShadow, bottom + kShadow, kBlack);
  if (print_text && memo)
    notr_memo_line_draw(reinterpret_cast<const char*>(memo->text), 0, left + (kNotrMemoTextX - 36),
                        top + kNotrMemoTextDrop, kNotrMemoTextWidth, 0, 0);
}
