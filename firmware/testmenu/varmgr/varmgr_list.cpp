// The list screen of the viewer: a title, a window of six lines with the
// cursor line reversed, and the moves of its cursor.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/varmgr/varmgr.h"

// Draws a window onto a run of fixed-size lines and moves a cursor through it. The caller keeps
// the lines and the position, counts the lines once and passes the count to each move, which keeps
// the cursor inside the window for the next drawing.
int test_list_count(const char* lines) {
  int n = 0;
  while (lines[n * kTestLineBytes] != 0) ++n;
  return n;
}

bool test_list_move(TestListPos* pos, int count, uint32_t key) {
  if (count <= 0 || (key != KEY_UP && key != KEY_DOWN)) return false;
  if (key == KEY_UP) {
    if (pos->cursor == 0) {
      pos->cursor = count - 1;
      // With 10 lines, UP from the first puts the cursor on 9 and the top on 4.
      pos->top = count > kTestListRows ? count - kTestListRows : 0;
    } else if (--pos->cursor < pos->top) {
      pos->top = pos->cursor;
    }
  } else if (pos->cursor >= count - 1) {
    pos->cursor = 0;
    pos->top = 0;
  } else if (++pos->cursor >= pos->top + kTestListRows) {
    // Scrolls just far enough: cursor 6 under top 0 makes the top 1.
    pos->top = pos->cursor - kTestListRows + 1;
  }
  return true;
}

const char* test_list_screen(const char* lines, int top, int cursor, const char* title) {
  disp_clear_work_area(7);
  if (lines[0] == 0) {
    disp_set_cursor(4, 2);
    disp_print_line("No Disp Data!!!");
    disp_set_cursor(4, 4);
    disp_print_line("Press [EXIT]");
    test_wait_exit();
    return nullptr;
  }
  disp_set_cursor(0, 0);
  disp_print_line(title);
  const int count = test_list_count(lines);
  for (int r = 0; r < kTestListRows && top + r < count; ++r) {
    char text[kTestLineBytes + 1];
    // List lines have no terminator, so each is copied and closed before printing.
    std::memcpy(text, lines + (top + r) * kTestLineBytes, kTestLineBytes);
    text[kTestLineBytes] = 0;
    disp_set_cursor(0, r + 1);
    if (top + r == cursor)
      disp_print_line_reverse(text);
    else
      disp_print_line(text);
  }
  // Points into the caller's buffer and lives only as long as it.
  return lines + cursor * kTestLineBytes;
}
