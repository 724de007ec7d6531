// Joining a text strip to the text strip above it when the cursor stands
// at its start.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "registry/error_codes.h"

namespace {
// The current strip survives a join: it takes the joined text first, and only then is the strip
// above removed, so a refused store costs neither text. The editor's buffers change after that
// store as well. The return value tells whether a join applied at all, while g_join_made, cleared
// at the start of each attempt, tells whether the strips became one.
constexpr uint8_t kJoinedMemoKind = 0xC2;
int g_join_made = 0;

bool text_kind(uint8_t kind) { return (kind & 0x80) != 0; }
}  // namespace

int notr_join_was_made() { return g_join_made; }

int notr_join_with_previous(NotrTextEditor* e) {
  g_join_made = 0;
  const int32_t n = g_notr_state.cur_strip;
  NotrStripDesc own = {}, above = {};
  // The order matters: n < 1 stops before strip n - 1 is asked for, and the kinds are read only
  // once both descriptors are filled.
  if (e->cursor != 0 || n < 1 || !notr_get_strip_extent(0, &own, n) || !notr_get_strip_extent(0, &above, n - 1) ||
      !text_kind(notr_desc_kind(own)) || !text_kind(notr_desc_kind(above)))
    return 0;
  const bool own_memo = (notr_desc_kind(own) & kNotrMemoBit) != 0;
  const bool above_memo = (notr_desc_kind(above) & kNotrMemoBit) != 0;
  if (own_memo && above_memo) {
    err_report(ERR_ONLY_ONE_MEMO);
    return 1;
  }
  static NotrLineBuffer upper;
  std::memset(upper.text, 0, sizeof upper.text);
  notr_load_strip_for_edit(n - 1, &upper, nullptr, nullptr, kNotrLoadText);
  const int upper_length = notr_line_length(&upper), own_length = notr_line_length(&e->line);
  // The extra byte is the terminator: 200 and 55 bytes just fill the 256, 200 and 56 are refused
  // without an error box.
  if (upper_length + own_length + 1 > static_cast<int>(kNotrTextBuffer)) return 1;
  // The joined strip grows by the lower text, rounded to four bytes, plus 4: 10 bytes ask for 12 +
  // 4 = 16, an empty line for nothing.
  const uint32_t room = own_length ? ((static_cast<uint32_t>(own_length) + 4) & ~3u) + 4 : 0;
  if (!notr_main_memory_has_room(room)) {
    err_report(ERR_MEMORY);
    return 1;
  }
  static NotrLineBuffer joined;
  joined = upper;
  std::memcpy(joined.text + upper_length, e->line.text, static_cast<size_t>(own_length));
  std::memcpy(joined.colors + upper_length, e->line.colors, static_cast<size_t>(own_length));
  joined.text[upper_length + own_length] = 0;
  // When only one half has colours the joined line still stores colour bytes for both, so the
  // other half must be made plain here.
  if (!upper.has_colors) std::memset(joined.colors, kNotrPlainColor, static_cast<size_t>(upper_length));
  if (!e->line.has_colors) std::memset(joined.colors + upper_length, kNotrPlainColor, static_cast<size_t>(own_length));
  joined.has_colors = upper.has_colors || e->line.has_colors;

  // The joined text is laid out in the undo copy; too tall, it is put back.
  MathEditState& m = g_math_edit;
  static uint8_t saved_text[kMathBufferSize], saved_colours[kMathBufferSize];
  std::memcpy(saved_text, m.undo_text, sizeof saved_text);
  std::memcpy(saved_colours, m.undo_attributes, sizeof saved_colours);
  std::memcpy(m.undo_text, joined.text, sizeof m.undo_text);
  std::memcpy(m.undo_attributes, joined.colors, sizeof m.undo_attributes);
  NotrStripDesc desc = own;
  if (own_memo || above_memo) desc = notr_desc(kJoinedMemoKind, 0, 0);
  notr_measure_strip(&desc, reinterpret_cast<const char*>(m.undo_text));
  // The memo bit is masked off so that a one-line text with a memo also skips the height test.
  const bool linear = (notr_desc_kind(desc) & ~kNotrMemoBit) == kNotrKindLine;
  if (!linear && !mathio_fits(m.undo_text)) {
    std::memcpy(m.undo_text, saved_text, sizeof saved_text);
    std::memcpy(m.undo_attributes, saved_colours, sizeof saved_colours);
    return 1;
  }
  static NotrMemoBuffer memo;
  notr_memo_clear(&memo);
  // At most one of these two loads runs, since two memos were refused above.
  if (own_memo) notr_load_strip_memo(n, &memo);
  if (above_memo) notr_load_strip_memo(n - 1, &memo);
  memo.flag = 1;
  if (!notr_replace_strip(&memo, n, desc, &joined)) {
    err_report(ERR_MEMORY);
    return 1;
  }
  // The joined state is kept only for a memo that came from the lower strip; a later split reads
  // it and gives the memo back to the second half.
  if (own_memo || above_memo) e->memo_undo = above_memo ? kNotrMemoUndoNone : kNotrMemoUndoJoined;
  e->cursor = static_cast<uint16_t>(upper_length);
  e->line = joined;
  e->desc = desc;
  e->memo = memo;
  e->memo.flag = 0;
  notr_remove_strip(n - 1);
  g_join_made = 1;
  notr_scroll_to_current(1);
  notr_redraw_document(1, e->mark_colour, static_cast<int>(e->mark_mode));
  return 1;
}
