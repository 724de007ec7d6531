// The cursor's moves between strips: UP and DOWN (a tall strip scrolls a
// line first), page up and down, top and bottom, and where the line editor
// puts its cursor in the strip it lands on.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "registry/key_codes.h"

namespace {
// Moves the current strip for one key and works out the character index for the line editor.
// notr_move_cursor first lets UP or DOWN scroll a strip that runs past the view's edge; otherwise
// it picks a strip, through page_up and page_down for the shifted keys, and compares the strip
// kinds before and after to choose the index and the cursor mode. The state shared is
// g_notr_state, where cur_strip_y is the view row of the current strip's top, negative when the
// strip starts above the view.
constexpr int kLine = 24;
constexpr uint32_t kReservedAt = 4;        // a calculation line's scroll word
constexpr uint32_t kDisplayOffsetAt = 28;  // a value strip's display offset

int height(int32_t n) { return notr_strip_height(n); }
bool is_line(int32_t n) { return notr_strip_kind(n) == kNotrKindLine; }
bool is_text(uint32_t kind) { return kind == kNotrKindLine || kind == kNotrKind2D; }

// The character index of the start of screen line `row` of strip n.
int line_start(int32_t n, int row) {
  const char* text = notr_strip_text(n);
  if (!text) return 0;
  // The count includes the empty row behind a full last row: 21 characters give rows 0 and 1, and
  // row 1 starts at the text's end.
  const int rows = notr_wrap_count_rows(text);
  if (row > rows - 1) row = rows - 1;
  if (row < 0) row = 0;
  int offset = 0;
  notr_wrap_pos_to_offset(text, &offset, 0, row);
  // The wrap answers in bytes, so the offset is turned into a character index here.
  return notr_char_index(text, offset);
}
int last_line_start(int32_t n) {
  const char* text = notr_strip_text(n);
  return text ? line_start(n, notr_wrap_count_rows(text) - 1) : 0;
}

// Rounds down below zero too: with step 24, -10 gives -24, where toward_zero gives 0.
int floor_to(int v, int step) { return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step; }
int toward_zero(int v, int step) { return v / step * step; }

// Walks up to the first strip that starts above row 0, or to strip 0, and lowers a line strip by
// one view of 168 rows. Any other kind gets its bottom edge on the view's bottom edge.
void page_up(NotrState& s) {
  const int32_t old = s.cur_strip;
  int32_t n = old;
  int top = s.cur_strip_y;
  while (top >= 0 && n > 0) top -= height(--n);
  // The old strip began above the view: the line text below comes first.
  if (top + height(n) <= 0 && n + 1 < s.strip_count && is_line(n + 1)) top += height(n++);
  if (is_line(n)) {
    s.cur_strip = n;
    const int y = top + kNotrViewRows;
    // A multiple of 8 is kept as it is: top -48 gives 120, while top -100 gives 68, which drops to
    // 48.
    s.cur_strip_y = y % 8 ? floor_to(y, kLine) : y;
    return;
  }
  // The walk did not leave the old strip, so step to the one before, or show strip 0 from its top.
  if (n == old) {
    if (n == 0) {
      s.cur_strip_y = 0;
      return;
    }
    --n;
  }
  s.cur_strip = n;
  s.cur_strip_y = kNotrViewRows - height(n);
}

// Walks down to the strip that crosses the view's bottom edge, or to the last one. A strip other
// than a line is shown from its top, and if that is still the old strip, the next one is taken.
void page_down(NotrState& s) {
  const int32_t old = s.cur_strip, last = s.strip_count - 1;
  int32_t n = old;
  int top = s.cur_strip_y;
  while (n < last && top + height(n) <= kNotrViewRows) top += height(n++);
  if (is_line(n)) {
    s.cur_strip = n;
    s.cur_strip_y = top == kNotrViewRows ? 0 : toward_zero((n == old ? s.cur_strip_y : top) - kNotrViewRows, kLine);
    return;
  }
  if (n == old && n < last) ++n;
  s.cur_strip = n;
  s.cur_strip_y = 0;
}

// The strip the cursor now stands on has its sideways scroll reset, and a
// picture shows the edge it was entered from.
void settle(NotrState& s, uint32_t key) {
  int32_t n = s.cur_strip;
  // A title stands for the strip below it, so that strip's scroll is reset; a picture below a
  // title keeps its place.
  if (notr_strip_kind(n) == kNotrKindTitle && n + 1 < s.strip_count) ++n;
  uint8_t* data = notr_strip_address(n);
  if (!data) return;
  switch (notr_strip_kind(n)) {
    case kNotrKindCalc:
      // Zero stays zero; any other value goes back to 1.
      if (doc_get32(data + kReservedAt)) doc_put32(data + kReservedAt, 1);
      break;
    case kNotrKindValue:
      if (doc_get16(data + kDisplayOffsetAt)) doc_put16(data + kDisplayOffsetAt, 1);
      break;
    case kNotrKindPicture:
      if (n != s.cur_strip) break;
      // This also replaces the bottom-aligned place that the move up gave a picture taller than
      // the view.
      if ((key == KEY_UP || key == NOTR_MOVE_PREVIOUS) && s.cur_strip_y < 0) s.cur_strip_y = 0;
      if ((key == KEY_DOWN || key == NOTR_MOVE_NEXT) && s.cur_strip_y + height(n) > kNotrViewRows)
        s.cur_strip_y = height(n) > kNotrViewRows ? 0 : kNotrViewRows - height(n);
      break;
    default:
      break;
  }
}
}  // namespace

// `cursor` may be null. It is left untouched when there are no strips or when the key only
// scrolls.
void notr_move_cursor(uint32_t key, int* cursor) {
  NotrState& s = g_notr_state;
  if (s.strip_count <= 0) return;
  const int32_t last = s.strip_count - 1;
  const uint32_t old = notr_strip_kind(s.cur_strip);
  const int h = height(s.cur_strip);
  // A tall strip scrolls a line before the cursor leaves it.
  if (key == KEY_UP && s.cur_strip_y < 0) {
    // Stops at row 0: -30 goes to -6, then to 0.
    s.cur_strip_y = s.cur_strip_y + kLine > 0 ? 0 : s.cur_strip_y + kLine;
    return;
  }
  if (key == KEY_DOWN && s.cur_strip_y + h > kNotrViewRows) {
    const int lowest = kNotrViewRows - h;
    s.cur_strip_y = s.cur_strip_y - kLine < lowest ? lowest : s.cur_strip_y - kLine;
    return;
  }

  const bool up = key == KEY_UP || key == NOTR_MOVE_PREVIOUS;
  const bool page = key == KEY_SHIFT_UP || key == KEY_SHIFT_DOWN;
  int index = cursor ? *cursor : 0;
  switch (key) {
    case KEY_UP:
    case NOTR_MOVE_PREVIOUS:
      if (s.cur_strip > 0) {
        // The strip above ends where the old one began, so its own height is taken off.
        s.cur_strip_y -= height(--s.cur_strip);
        if (!is_line(s.cur_strip) && height(s.cur_strip) > kNotrViewRows)
          s.cur_strip_y = kNotrViewRows - height(s.cur_strip);
      }
      break;
    case KEY_DOWN:
    case NOTR_MOVE_NEXT:
      if (s.cur_strip < last) {
        s.cur_strip_y += h;
        ++s.cur_strip;
      }
      break;
    case NOTR_MOVE_TOP:
      s.cur_strip = 0;
      s.cur_strip_y = 0;
      index = 0;
      notr_cursor_normal();
      break;
    case NOTR_MOVE_BOTTOM:
      s.cur_strip = last;
      // A last strip that fits the view leaves cur_strip_y as it was.
      if (height(last) > kNotrViewRows) s.cur_strip_y = kNotrViewRows - height(last);
      index = is_line(last) ? last_line_start(last) : 0;
      notr_cursor_normal();
      break;
    case KEY_SHIFT_UP:
      page_up(s);
      break;
    case KEY_SHIFT_DOWN:
      page_down(s);
      break;
    default:
      break;
  }
  const uint32_t now = notr_strip_kind(s.cur_strip);

  if (page) {
    const int32_t top_menu = fkey_top_menu();
    if (top_menu >= FKEY_APP_FIRST && top_menu <= FKEY_APP_LAST && top_menu != 4) fkey_reset_to_base();
    if (now == kNotrKindLine) {
      const char* text = notr_strip_text(s.cur_strip);
      const int rows = text ? notr_wrap_count_rows(text) : 1;
      int row = key == KEY_SHIFT_UP ? (144 - s.cur_strip_y) / kLine : -s.cur_strip_y / kLine;
      if (row < 0) row = 0;
      if (row > rows - 1) row = rows - 1;
      index = line_start(s.cur_strip, row);
    } else {
      index = 0;
    }
  }
  // Only a move from a line to a line or a title keeps the index found so far.
  if (key != NOTR_MOVE_BOTTOM && (old != kNotrKindLine || (now != kNotrKindLine && now != kNotrKindTitle))) {
    index = 0;
    if (up && now == kNotrKindLine) index = last_line_start(s.cur_strip);
  }
  if (!(is_text(old) && (is_text(now) || now == kNotrKindTitle))) notr_cursor_normal();
  settle(s, key);
  // Row 168 is just below the view, so the strip after the picture is raised by one line to show.
  if (old == kNotrKindPicture && s.cur_strip_y == kNotrViewRows) s.cur_strip_y = 144;
  if (cursor) *cursor = index;
}
