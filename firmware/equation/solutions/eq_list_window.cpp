// The window of the solution list: which solutions show, and where the
// selection stands in it.
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/kernel/keys/key_read.h"

namespace {
// Keeps the selected solution inside a window that shrinks as its value takes more lines. The
// selection is first + cursor; the select functions move it without looking at the value's height,
// so eq_fit_window has to run before the rows are read and drawn. Fitting normally preserves the
// selection, but a move down may reset it to the first solution, which the caller must check.
constexpr uint32_t kLastCursorRow = 4, kFewestRows = 3;

uint32_t selected(const EqListWindow* w) { return w->first + w->cursor; }

void to_top(EqListWindow* w) { w->first = w->cursor = 0; }
}  // namespace

void eq_fit_window(uint32_t n, uint32_t extra, uint32_t key, EqListWindow* w) {
  const uint32_t sel = selected(w);
  if (n <= 3) {
    // all of them fit
  } else if (extra == 0) {
    if (n == 4) {
      if (w->visible < 4) {
        w->first = 0;
        w->cursor = sel;
      }
      w->visible = 4;
    } else {
      w->visible = kEqListRows;
      if ((n == 5 || n == 6) && w->first > 0) {
        if (sel == n - 1) {
          w->first = n - kEqListRows;
          w->cursor = kEqListRows - 1;
        } else if (sel < kEqListRows) {
          w->first = 0;
          w->cursor = sel;
        }
      }
    }
  } else if (!(n == 4 && extra == 1)) {
    // One extra line leaves 4 rows, two or more leave 3. With cursor 4 and 3 rows, first grows by
    // 2 and cursor becomes 2, the same solution.
    w->visible = extra + kFewestRows >= kEqListRows ? kFewestRows : kEqListRows - extra;
    if (w->cursor >= w->visible) {
      w->first += w->cursor - w->visible + 1;
      w->cursor = w->visible - 1;
    }
  }
  if (w->visible > n) w->visible = n;
  if (w->first + w->visible > n) {
    if (key == KEY_DOWN) {
      to_top(w);
    } else {
      // visible is at most n here, so shift never exceeds first and the unsigned subtraction
      // cannot wrap.
      const uint32_t shift = w->first + w->visible - n;
      w->first -= shift;
      w->cursor += shift;
    }
  }
  if (w->cursor >= w->visible) {
    if (key == KEY_DOWN) {
      to_top(w);
    } else {
      w->first += w->cursor - w->visible + 1;
      w->cursor = w->visible - 1;
    }
  }
}

void eq_select_next(uint32_t n, EqListWindow* w) {
  if (selected(w) + 1 >= n)
    to_top(w);
  else if (w->cursor < kLastCursorRow)
    ++w->cursor;
  else
    ++w->first;
}

void eq_select_previous(uint32_t n, EqListWindow* w) {
  if (selected(w) == 0) {
    // With n = 8 and 5 rows, first becomes 3 and cursor 4, the last solution.
    w->first = n > w->visible ? n - w->visible : 0;
    w->cursor = n - 1 - w->first;
  } else if (w->cursor > 0) {
    --w->cursor;
  } else {
    --w->first;
  }
}
