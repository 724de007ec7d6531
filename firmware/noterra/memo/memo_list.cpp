// The memo list: every memo of the document (strip 0, the title, aside)
// four at a time, to go to a memo's strip, edit it in its slot or in the
// detail editor, or delete one or all of them.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/scrollbar/title_band.h"
#include "host/core/host_screen.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Lists the document's memos four at a time and carries out commands on the selected one. Memos
// are counted and located by scanning the strips again on each pass, so the list's position is
// just top plus selected, which settle corrects after deletions. load fills the shared buffers in
// g_list before one strip's memo is edited or dropped. notr_memo_list wraps run_list: it saves the
// cursor and F-key state, then either loads the chosen strip for the caller or puts the old cursor
// back.
constexpr uint16_t kListFamilyBits = 0xF7;
constexpr int32_t kListMenu = 13;
constexpr int kShown = 4;
constexpr int kFirstSlot = 2, kFirstSelectedSlot = 6;
constexpr int kBarX = 378, kBarY = 24, kBarWidth = 6, kBarHeight = 144;
// Scroll bar units: four memos of 31 make up the visible 124.
constexpr int kPerMemo = 31, kBarView = 124;
constexpr int kTitleBytes = 8;
constexpr int kEmptyY = 72, kEmptyLastColumn = 21;
constexpr int kViewLast = 167;
constexpr int kGoToCursorHeight = 22;
constexpr int kWhite = 7;

// The list's place: the first shown memo and the selected one among the
// shown (0-3); the strip's buffers while one memo is worked on.
struct ListState {
  int top, selected;
  NotrLineBuffer line;
  NotrMemoBuffer memo;
  NotrStripDesc desc;
  // The document's cursor and strip position at entry, put back when the list closes without going
  // to a memo.
  CursorState cursor;
  int32_t cur_strip_y;
};
ListState g_list;

// A strip whose extent cannot be read counts as having no memo; its descriptor is then not looked
// at.
bool has_memo(int32_t n) {
  NotrStripDesc d = {};
  return notr_get_strip_extent(0, &d, n) && (notr_desc_kind(d) & kNotrMemoBit);
}
int memo_count() {
  int count = 0;
  for (int32_t n = 1; n < g_notr_state.strip_count; ++n) count += has_memo(n) ? 1 : 0;
  return count;
}
// The strip of the k-th memo (0-based), or -1.
int32_t memo_strip(int k) {
  // k counts down only on strips that have a memo, because has_memo is tested first. With memos on
  // strips 2 and 5, k = 1 drops to 0 at strip 2 and strip 5 is returned.
  for (int32_t n = 1; n < g_notr_state.strip_count; ++n)
    if (has_memo(n) && k-- == 0) return n;
  return -1;
}
int32_t selected_strip() { return memo_strip(g_list.top + g_list.selected); }

// The list's title: strip 0's text cut to 8 bytes at a character boundary.
void title(char* out) {
  // Set first, so that the early return below leaves an empty title when strip 0 has no text.
  out[0] = 0;
  const char* text = notr_strip_text(0);
  if (!text) return;
  // Xmin (0x7F 0x00) is a whole character, not the title's end.
  const int end = str_fit_length(text, notr_text_length(text), kTitleBytes);
  std::memcpy(out, text, static_cast<size_t>(end));
  // The caller's buffer therefore needs kTitleBytes + 1 bytes: 8 of text and this 0.
  out[end] = 0;
}
void draw_title() {
  char text[kTitleBytes + 1];
  title(text);
  const TitleRect band = {0, 0, 383, 23};
  disp_draw_title_centred(&band, 0, text);
}

// Strip n's text, memo and descriptor into the list's buffers.
void load(int32_t n) {
  // g_list outlives each command, so the last memo's text and colour are cleared before another
  // strip is loaded.
  std::memset(&g_list.memo, 0, sizeof g_list.memo);
  g_list.memo.color = kNotrNoMemoColor;
  std::memset(g_list.line.text, 0, sizeof g_list.line.text);
  notr_load_strip_for_edit(n, &g_list.line, &g_list.desc, &g_list.memo,
                           kNotrLoadExtent | kNotrLoadText | kNotrLoadMemo);
}
// The kind without its memo bit decides what is written back: an app strip gives its text alone,
// other kinds the whole line buffer. notr_memo_store makes the same choice, and the two must
// agree.
const void* content_of(const ListState& l) {
  return (notr_desc_kind(l.desc) & ~kNotrMemoBit) == kNotrKindApp ? static_cast<const void*>(l.line.text) : &l.line;
}
// Loads the strip first, because notr_drop_strip_memo is given its descriptor and content as well
// as the memo. A 0 result is reported as a memory error and the caller carries on.
void drop_memo(int32_t n) {
  load(n);
  if (!notr_drop_strip_memo(&g_list.memo, &g_list.desc, n, content_of(g_list))) err_report(ERR_MEMORY);
}

void edit_in_slot() {
  const int32_t n = selected_strip();
  if (n < 0) return;
  load(n);
  // The selected slots follow the list's own order, so editing happens where the memo is shown:
  // selection 2 gives slot 8, with the same corners as slot 4.
  const int slot = kFirstSelectedSlot + g_list.selected;
  const NotrMemoSlot box = notr_memo_box_slot(slot);
  notr_memo_box_draw(box.x2, box.x1, box.y1, box.y2, &g_list.memo, slot, 0);
  notr_memo_box_edit(&g_list.line, &g_list.memo, &g_list.desc, n, slot);
}

void go_to(int32_t n) {
  NotrState& s = g_notr_state;
  s.cur_strip = n;
  int32_t below = 0;
  // below is the height from strip n to the document's end. More than 167 puts strip n at the top
  // of the view; otherwise it moves down so that the last strip ends at the view's bottom, a
  // remaining 60 giving kNotrViewRows - 60.
  for (int32_t i = n; i < s.strip_count; ++i) below += notr_strip_height(i);
  s.cur_strip_y = below > kViewLast ? 0 : kNotrViewRows - below;
  host_set_cursor_px(0, s.cur_strip_y, s.cur_strip_y, kGoToCursorHeight);
}

// After deletions: the selection kept on a memo that is left.
void settle(int count) {
  // Pulls the window back so that it ends at the last memo: with top 2 and five memos left, 6 > 5
  // moves top to 1. Four memos or fewer start at 0.
  if (g_list.top + kShown > count) g_list.top = count > kShown ? count - kShown : 0;
  const int shown = count - g_list.top < kShown ? count - g_list.top : kShown;
  // With two memos left, a selection of 3 becomes 1; with none it becomes 0 rather than -1.
  if (g_list.selected >= shown) g_list.selected = shown > 0 ? shown - 1 : 0;
}

// Nothing left to list: the message until a closing key.
void show_empty() {
  area_fill_clipped(0, 0, 383, 191, kWhite);
  draw_title();
  msg_print_xy(kEmptyLastColumn, kEmptyY, MSG_EMPTY, 0, 0, 0);
  // Hiding is switched on before the bar is drawn and off again after the wait, so it does not
  // last beyond this message.
  fkey_bar_hide(1);
  fkey_draw_bar();
  const uint32_t keys[] = {KEY_EXIT, KEY_AC, KEY_LEFT, KEY_RIGHT, KEY_QUIT};
  popup_wait_keys(keys);
  fkey_bar_hide(0);
}

// The keys of the list; 1 when the user went to a memo's strip.
int run_list() {
  for (;;) {
    // Counted again on each pass, since the last command may have deleted memos. The zero case and
    // settle come before drawing, so the selection falls on a memo that exists.
    const int count = memo_count();
    if (count == 0) {
      show_empty();
      return 0;
    }
    settle(count);
    notr_memo_list_draw();
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    const int shown = count - g_list.top < kShown ? count - g_list.top : kShown;
    switch (code) {
      case KEY_UP:
        // The selection moves inside the window first; at the window's edge the list scrolls by
        // one, and at the list's end the key does nothing.
        if (g_list.selected > 0)
          --g_list.selected;
        else if (g_list.top > 0)
          --g_list.top;
        break;
      case KEY_DOWN:
        // With six memos, top 0 and selection 3, DOWN raises top to 1 and leaves the selection at
        // 3, which is now the fifth memo.
        if (g_list.selected < shown - 1)
          ++g_list.selected;
        else if (g_list.top + kShown < count)
          ++g_list.top;
        break;
      case KEY_RIGHT:
      case NOTR_MEMO_EDIT:
        edit_in_slot();
        break;
      case KEY_EXE:
      case NOTR_MEMO_GO_TO:
        // settle has kept the selection on a listed memo, so selected_strip does not give -1 here.
        go_to(selected_strip());
        return 1;
      case NOTR_MEMO_DETAIL: {
        const int32_t n = selected_strip();
        load(n);
        notr_memo_detail_edit(&g_list.line, &g_list.memo, n, &g_list.desc);
        break;
      }
      case NOTR_MEMO_DELETE:
        if (notr_confirm_delete(NOTR_MEMO_DELETE)) drop_memo(selected_strip());
        break;
      case NOTR_MEMO_DELETE_ALL:
        // Each strip is dropped separately with its own error report, so a failure on one does not
        // stop the rest.
        if (notr_confirm_delete(NOTR_MEMO_DELETE_ALL))
          for (int32_t n = 1; n < g_notr_state.strip_count; ++n)
            if (has_memo(n)) drop_memo(n);
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        return 0;
      default:
        break;
    }
  }
}
}  // namespace

// Shows the memos as stored in the strips, not g_list's edit buffer. The box editor also calls
// this on a redraw and then prints the text being typed over the selected slot.
void notr_memo_list_draw() {
  area_fill_clipped(0, 0, 383, kViewLast, kWhite);
  draw_title();
  const int count = memo_count();
  for (int i = 0; i < kShown && g_list.top + i < count; ++i) {
    const int32_t n = memo_strip(g_list.top + i);
    static NotrMemoBuffer memo;
    // The buffer is static and reused, so the previous memo's text and colour must go before the
    // next one is loaded.
    memo = {{}, kNotrNoMemoColor, 0};
    notr_load_strip_memo(n, &memo);
    const int slot = (i == g_list.selected ? kFirstSelectedSlot : kFirstSlot) + i;
    const NotrMemoSlot box = notr_memo_box_slot(slot);
    notr_memo_box_draw(box.x2, box.x1, box.y1, box.y2, &memo, slot, 1);
    if (i == g_list.selected) notr_status_memo_badge(memo.color);
  }
  if (count <= kShown) return;
  ScrollBarDesc bar = {};
  // Six memos give a range of 186; with top 2 the position is 62, and 62 + 124 reaches exactly the
  // end.
  bar.range_end = kPerMemo * count;
  bar.visible = kBarView;
  bar.position = kPerMemo * g_list.top;
  bar.x = kBarX;
  bar.y = kBarY;
  bar.height = kBarHeight;
  bar.width = kBarWidth;
  disp_draw_scrollbar(&bar);
}

int notr_memo_list(NotrLineBuffer* line, NotrMemoBuffer* memo, int* cursor) {
  NotrState& s = g_notr_state;
  // With strip 0 alone the call returns quietly; a document with further strips but no memo gets
  // the error. Both checks come before any state is changed.
  if (s.strip_count <= 1) return 0;
  if (memo_count() == 0) {
    err_report(ERR_NO_MEMO);
    return 0;
  }
  const uint16_t family = g_fkey_family_disable;
  fkey_open_level(kListMenu);
  disp_save_cursor(&g_list.cursor);
  g_list.cur_strip_y = s.cur_strip_y;
  g_fkey_family_disable = kListFamilyBits;
  g_list.top = g_list.selected = 0;
  const int went = run_list();
  g_fkey_family_disable = family;
  fkey_close_level();
  disp_cursor_from_shift();
  // The caller's memo is loaded afresh in both outcomes, since go_to may have changed the current
  // strip and the list may have edited or deleted its memo. Without a memo it stays empty and
  // colourless.
  std::memset(memo, 0, sizeof *memo);
  memo->color = kNotrNoMemoColor;
  if (has_memo(s.cur_strip)) notr_load_strip_memo(s.cur_strip, memo);
  notr_redraw_document(1, kNotrNoMemoColor, 0);
  if (went) {
    // The line buffer still belongs to the strip that was left, so its colours are set to plain
    // before the new text is loaded.
    std::memset(line->colors, kNotrPlainColor, sizeof line->colors);
    notr_load_strip_for_edit(s.cur_strip, line, nullptr, nullptr, kNotrLoadText);
    *cursor = 0;
  } else {
    // go_to, which sets a new strip and its y, did not run on this path, so the position from
    // entry comes back.
    disp_restore_cursor(&g_list.cursor);
    s.cur_strip_y = g_list.cur_strip_y;
  }
  return went;
}
