// Typing a memo in its box: one line that scrolls sideways, the case
// toggle, Character Select and the detail editor on the F-keys; EXE, EXIT
// and QUIT store the strip with its memo.
#include "firmware/catalog/catalog.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/scrollbar/area_fill.h"

namespace {
// Runs the one-line memo editor as a loop that redraws the line, waits for a key and applies it to
// the caller's memo buffer. Typed codes go through insert and the cursor and delete keys through
// notr_memo_line_key, all working on the shared position in g_box. Edits stay in the buffer until
// a closing key passes it to notr_memo_store, or until the detail editor takes over and does the
// storing. The family word and F-key level changed on entry are put back after the loop.
constexpr uint16_t kBoxFamilyBits = 0x17;
constexpr int32_t kBoxMenu = 16;
constexpr int kTextRight = 312;  // the text area ends before the tab
constexpr int kTextHeight = 18;
constexpr int kMemoCapacity = static_cast<int>(kNotrTextBuffer) - 1;
constexpr uint8_t kInsertMode = 2;
constexpr int kWhite = 7;

// The editor's place in the text: kept off the stack across key waits.
struct BoxCursor {
  int cursor, first;
};
BoxCursor g_box;

void draw_line(const NotrMemoBuffer* memo, int y) {
  area_fill_clipped(kNotrMemoTextX, y, kTextRight, y + kTextHeight - 1, kWhite);
  // The returned offset is kept as the next call's starting point, so the line scrolls just as far
  // as the cursor needs.
  g_box.first = notr_memo_line_draw(reinterpret_cast<const char*>(memo->text), g_box.cursor, kNotrMemoTextX, y,
                                    kNotrMemoTextWidth, kNotrMemoLineEdit, g_box.first);
}

void changed(NotrMemoBuffer* memo) {
  memo->flag = 1;
  g_notr_state.modified = 1;
}

void insert(NotrMemoBuffer* memo, uint32_t code) {
  const int at = input_put_char(g_box.cursor, reinterpret_cast<char*>(memo->text), kMemoCapacity, code);
  if (at == g_box.cursor) return;  // no room: typing stops at 255 bytes
  g_box.cursor = at;
  changed(memo);
}
}  // namespace

void notr_memo_box_edit(NotrLineBuffer* line, NotrMemoBuffer* memo, NotrStripDesc* desc, int32_t n, int slot) {
  const uint16_t family = g_fkey_family_disable;
  g_fkey_family_disable = kBoxFamilyBits;
  fkey_open_level(kBoxMenu);
  // Held from entry because notr_memo_store sets memo->color from this argument.
  const uint8_t colour = memo->color;
  const NotrMemoSlot box = notr_memo_box_slot(slot);
  const int y = box.y1 + kNotrMemoTextDrop;
  g_box = {0, 0};
  for (bool editing = true; editing;) {
    g_setup_record[SETUP_INSERT] = kInsertMode;
    disp_cursor_from_shift();
    draw_line(memo, y);
    fkey_draw_bar();
    g_notr_state.saved_shift = setup_shift_state();
    uint32_t code = 0;
    // A nonzero result means code is a character to type; with zero it is a control key for the
    // switch below.
    if (key_read(&code, 0, nullptr)) {
      insert(memo, code);
      continue;
    }
    switch (code) {
      case KEY_AC:
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
        notr_memo_line_key(reinterpret_cast<char*>(memo->text), code, &g_box.cursor, &g_box.first);
        changed(memo);
        break;
      case NOTR_MEMO_CASE:
        notr_toggle_alpha_case();
        break;
      case NOTR_MEMO_CHAR_SELECT:
        // A result of 0 inserts nothing and leaves the text as it is.
        if (const uint32_t chosen = catalog_char_select(0)) insert(memo, chosen);
        break;
      case NOTR_MEMO_DETAIL:
        // The detail editor stores the strip itself before it returns, so this loop ends without a
        // second store.
        notr_memo_detail_edit(line, memo, n, desc);
        editing = false;
        break;
      case KEY_REDRAW:
        notr_redraw_document(1, kNotrNoMemoColor, 0);
        // The document redraw covers the box, so slot 1 is drawn again alone and a list slot
        // together with the whole list. The text being typed follows from draw_line on the next
        // pass.
        if (slot == 1)
          notr_memo_box_draw(box.x2, box.x1, box.y1, box.y2, memo, slot, 0);
        else
          notr_memo_list_draw();
        break;
      case KEY_EXE:
      case KEY_EXIT:
      case KEY_QUIT:
        notr_memo_store(line, memo, desc, n, colour);
        editing = false;
        break;
      default:
        break;
    }
  }
  g_fkey_family_disable = family;
  fkey_close_level();
}
