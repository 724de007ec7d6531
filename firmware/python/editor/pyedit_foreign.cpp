// Characters of a PC-written script that the calculator has no code for:
// each takes one cell of 0x0200 and above, an index into this table of the
// text's distinct characters, so that it edits as one character and saves
// as the bytes it was read from.
#include <cstring>

#include "firmware/python/editor/pyedit.h"

namespace {
constexpr int kForeignCapacity = kPyeditForeignCapacity;
constexpr unsigned kSlots = 65536;  // open addressing, never more than half full
struct ForeignTable {
  int count;
  char32_t chars[kForeignCapacity];
  uint16_t slots[kSlots];  // table index + 1, 0 free
};
ForeignTable g_foreign;

unsigned slot_of(char32_t cp) { return (static_cast<uint32_t>(cp) * 2654435761u) >> 16; }

// Indices run through the cells from 0x0200 up, stepping over the end mark.
uint16_t cell_of(int index) {
  const int cell = kPyeditForeignFirst + index;
  return static_cast<uint16_t>(cell >= kPyeditEndMark ? cell + 1 : cell);
}
int index_of(uint16_t cell) { return cell - kPyeditForeignFirst - (cell > kPyeditEndMark ? 1 : 0); }
}  // namespace

void pyedit_foreign_reset() {
  g_foreign.count = 0;
  std::memset(g_foreign.slots, 0, sizeof g_foreign.slots);
}

uint16_t pyedit_foreign_cell(char32_t cp) {
  unsigned s = slot_of(cp);
  for (; g_foreign.slots[s]; s = (s + 1) % kSlots)
    if (g_foreign.chars[g_foreign.slots[s] - 1] == cp) return cell_of(g_foreign.slots[s] - 1);
  if (g_foreign.count >= kForeignCapacity) return 0;
  g_foreign.chars[g_foreign.count] = cp;
  g_foreign.slots[s] = static_cast<uint16_t>(++g_foreign.count);
  return cell_of(g_foreign.count - 1);
}

int pyedit_foreign_count() { return g_foreign.count; }

void pyedit_foreign_drop_from(int count) {
  // Latest first: a later character may have probed past an earlier one's
  // slot, never the other way round, so clearing the latest slot leaves
  // every earlier character found.
  for (; g_foreign.count > count && g_foreign.count > 0; --g_foreign.count) {
    unsigned s = slot_of(g_foreign.chars[g_foreign.count - 1]);
    while (g_foreign.slots[s] != g_foreign.count) s = (s + 1) % kSlots;
    g_foreign.slots[s] = 0;
  }
}

char32_t pyedit_foreign_char(uint16_t cell) {
  const int i = index_of(cell);
  return pyedit_is_foreign(cell) && i < g_foreign.count ? g_foreign.chars[i] : U'\uFFFD';
}
