// Splitting a text strip at the cursor: the text before it stays, the rest
// (with its colour bytes) becomes a new strip behind it.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "registry/error_codes.h"

namespace {
// The cursor divides the line into a head, which replaces the current strip, and a tail, inserted
// behind it. These are two separate stores, so when the second fails the first is reversed from
// the editor's line, which therefore stays whole until both have succeeded. A memo goes with one
// half only.
uint32_t round_down4(uint32_t n) { return n & ~3u; }
}  // namespace

int notr_split_text_strip(NotrTextEditor* e) {
  const int32_t n = g_notr_state.cur_strip;
  const int length = notr_line_length(&e->line);
  const int c = e->cursor < length ? e->cursor : length;
  NotrStripDesc desc = {};
  notr_get_strip_extent(0, &desc, n);
  const bool memo = (notr_desc_kind(desc) & kNotrMemoBit) != 0;
  // The memo follows the tail when a join had lifted it from the lower strip, or when the cursor
  // is at 0 and the head is left empty.
  const bool memo_moves = memo && (e->memo_undo == kNotrMemoUndoJoined || c == 0);
  static NotrMemoBuffer strip_memo;
  notr_memo_clear(&strip_memo);
  if (memo) notr_load_strip_memo(n, &strip_memo);
  const uint32_t memo_size =
      memo && !memo_moves ? round_down4(static_cast<uint32_t>(notr_text_length(strip_memo.text)) + 4) + 4 : 0;
  const uint32_t nl = static_cast<uint32_t>(length), cl = static_cast<uint32_t>(c);
  // For 10 bytes split at 4 without a memo this asks for 8 + 8 = 16 bytes, or with colours for 24
  // - 4 + 9 = 29. A memo that stays with the head adds its own padded size.
  const uint32_t room =
      e->line.has_colors ? 2 * round_down4(nl + 3) - cl + 9 + memo_size : round_down4(nl - cl + 4 + memo_size) + 8;
  if (!notr_main_memory_has_room(room)) {
    err_report(ERR_MEMORY);
    return 0;
  }
  static NotrLineBuffer head, tail;
  head = e->line;
  std::memset(head.text + c, 0, kNotrTextBuffer - static_cast<size_t>(c));
  std::memset(head.colors + c, kNotrPlainColor, kNotrTextBuffer - static_cast<size_t>(c));
  // The buffer is static and still holds the previous split's tail, so it is wiped before the
  // shorter text goes in.
  std::memset(&tail, 0, sizeof tail);
  std::memset(tail.colors, kNotrPlainColor, sizeof tail.colors);
  std::memcpy(tail.text, e->line.text + c, static_cast<size_t>(length - c));
  std::memcpy(tail.colors, e->line.colors + c, static_cast<size_t>(length - c));
  tail.has_colors = e->line.has_colors;

  NotrStripDesc first = desc;
  NotrStripDesc second = notr_desc(kNotrKind2D, 18, 24);
  static NotrMemoBuffer none;
  notr_memo_clear(&none);
  if (memo_moves) {
    // The kind sits in the top byte of kind_word, hence the shift by 24. The bit changes hands
    // before measuring and storing, so each descriptor agrees with the memo buffer passed along
    // with it.
    first.kind_word &= ~(static_cast<uint32_t>(kNotrMemoBit) << 24);
    second.kind_word |= static_cast<uint32_t>(kNotrMemoBit) << 24;
  }
  strip_memo.flag = 1;
  notr_measure_strip(&first, reinterpret_cast<const char*>(head.text));
  notr_measure_strip(&second, reinterpret_cast<const char*>(tail.text));
  if (!notr_replace_strip(memo_moves ? &none : &strip_memo, n, first, &head)) {
    err_report(ERR_MEMORY);
    return 0;
  }
  if (!notr_insert_strip(second, memo_moves ? &strip_memo : &none, &tail, n + 1, nullptr, 1)) {
    // The strip gets its whole text back: nothing of it may be lost.
    notr_replace_strip(&strip_memo, n, desc, &e->line);
    err_report(ERR_MEMORY);
    return 0;
  }
  e->line = tail;
  e->cursor = 0;
  e->desc = second;
  if (memo_moves) {
    e->memo = strip_memo;
    e->memo.flag = 0;
  } else {
    e->memo = none;
  }
  notr_scroll_to_current(1);
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
  return 1;
}
