// The cursor, the page of six rows and the letter jump.
#include <cstring>

#include "firmware/browser/browse_internal.h"

// Keeps the cursor and the first shown entry, `top`, in step for the listing shared through
// `g_browse`. Each move sets both, and `browse_fill_rows` then turns `top` into the entry index of
// each screen row, so it must run after a move and before the rows are drawn.
BrowseState g_browse;

// Null covers both a missing array and an empty listing. The cursor itself is not checked here, so
// it must be placed again after every listing.
BrowseEntry* browse_current() {
  if (!g_browse.list.entries || g_browse.list.count == 0) return nullptr;
  return &g_browse.list.entries[g_browse.list.cursor];
}

void browse_fill_rows() {
  for (int r = 0; r < kBrowseRows; ++r) {
    int index = g_browse.top + r;
    // With `top` 4 and 7 entries the rows hold 4, 5, 6 and then three times `kBrowseNoRow`, which
    // `draw_row` skips.
    g_browse.list.rows[r] = index < g_browse.list.count ? static_cast<uint16_t>(index) : kBrowseNoRow;
  }
}

void browse_cursor_up() {
  int count = g_browse.list.count;
  if (count == 0) return;
  int c = g_browse.list.cursor;
  if (c == 0) {
    // Wrap: a last entry off the page stands alone in the top row.
    c = count - 1;
    if (c >= g_browse.top + kBrowseRows) g_browse.top = static_cast<uint16_t>(c);
  } else {
    --c;
    // After a wrap to entry 19, the next press moves cursor and `top` to 18, so the page fills
    // from above.
    if (c < g_browse.top) g_browse.top = static_cast<uint16_t>(c);
  }
  g_browse.list.cursor = static_cast<uint16_t>(c);
}

void browse_cursor_down() {
  int count = g_browse.list.count;
  if (count == 0) return;
  int c = g_browse.list.cursor;
  if (c >= count - 1) {
    c = 0;
    g_browse.top = 0;
  } else {
    ++c;
    // One step is enough, as the cursor moves by one: from 5 to 6 with `top` 0 gives `top` 1.
    if (c >= g_browse.top + kBrowseRows) g_browse.top = static_cast<uint16_t>(g_browse.top + 1);
  }
  g_browse.list.cursor = static_cast<uint16_t>(c);
}

void browse_place_cursor(int index) {
  int count = g_browse.list.count;
  if (count == 0 || index < 0) {
    g_browse.list.cursor = 0;
    g_browse.top = 0;
    return;
  }
  // An old index may lie past the end once entries are gone.
  if (index >= count) index = count - 1;
  g_browse.list.cursor = static_cast<uint16_t>(index);
  // The entry heads the page, or near the end the last six show.
  int last_page = count > kBrowseRows ? count - kBrowseRows : 0;
  // With 20 entries `last_page` is 14, so index 16 shows 14 to 19, while index 3 heads its page.
  g_browse.top = static_cast<uint16_t>(index < last_page ? index : last_page);
}

// The search starts at entry 0 each time, so repeating a letter stays on its first match.
int browse_letter_jump(uint32_t character) {
  bool letter = (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
  if (!letter && character != ' ') return 0;
  char want = static_cast<char>(character >= 'a' && character <= 'z' ? character - 32 : character);
  for (int i = 0; i < g_browse.list.count; ++i) {
    char first = g_browse.list.entries[i].short_name[0];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 32);
    if (first != want) continue;
    g_browse.list.cursor = static_cast<uint16_t>(i);
    if (g_browse.list.count >= 7) {
      int last_page = g_browse.list.count - kBrowseRows;
      g_browse.top = static_cast<uint16_t>(i < last_page ? i : last_page);
    } else {
      g_browse.top = 0;
    }
    return 1;
  }
  return 0;
}

int browse_find_name(const char* name) {
  for (int i = 0; i < g_browse.list.count; ++i)
    if (std::strncmp(g_browse.list.entries[i].full_name, name, kBrowseNameBytes) == 0) return i;  // path
  return -1;
}
