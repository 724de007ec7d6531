// The main loop: each pass keeps the current strip in view, draws, adapts
// the function keys, reads a key and dispatches it; the editors of the
// strip kinds take what is theirs.
#include <cstring>

#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"

// One static NotrLoop carries the key, the flags and the buffers through every pass. A handler
// never continues the work itself: it answers a NotrNext, and the switch in notr_main_loop turns
// that into an editor call, a redisplay, another pass or the return. The flag read decides where
// the next key comes from: 0 takes the key already in the loop, anything else waits for a new one.
// That is how start, redisplay and hand_over pass a key on to the following pass.
NotrLoop g_notr_loop;

namespace {
constexpr uint32_t kApplyColour = 31, kEndSelection = 23;
constexpr int kTitleHeight = 24;

void empty_memo(NotrMemoBuffer* memo) {
  std::memset(memo->text, 0, sizeof memo->text);
  memo->color = kNotrNoMemoColor;
  memo->flag = 0;
}

// True only when the four bytes at offsets 4 to 7 of a calculation strip's data are all zero.
// Another kind or a missing address gives false.
bool calc_without_scroll() {
  if (notr_loop_kind() != kNotrKindCalc) return false;
  const uint8_t* data = notr_strip_address(g_notr_state.cur_strip);
  return data && (data[4] | data[5] | data[6] | data[7]) == 0;
}

// Step 13: the current strip's text loaded; a text strip or an empty
// calculation line is handed to its editor with 30099.
void redisplay(NotrLoop& loop) {
  notr_get_strip_extent(1, &loop.desc, g_notr_state.cur_strip);
  notr_load_strip_for_edit(g_notr_state.cur_strip, &loop.line, &loop.desc, nullptr, kNotrLoadText);
  const uint8_t kind = notr_loop_kind();
  // A code placed here with read at 0 is dispatched by the next pass without a key wait. For other
  // strips key and read stay as they are, so a key still pending survives the step over a title
  // strip.
  if ((kind & 0x80) || (kind == kNotrKindCalc && !loop.line.text[0])) {
    loop.key = KEY_REDISPLAY;
    loop.character = 0;
    loop.read = 0;
  }
}

// Step 12: the strip's editor takes the key.
void hand_over(NotrLoop& loop) {
  const uint8_t kind = notr_loop_kind();
  uint32_t next = loop.key;
  if (kind == kNotrKindLine || kind == kNotrKind2D || kind == kNotrKindCalc) {
    // The editor answers the key that ended it. With read cleared below, the next pass dispatches
    // that key, and with draw cleared it skips one redraw of the document.
    next = notr_edit_line(loop.key, loop.character, &loop.keep);
  } else if (kind == kNotrKindApp) {
    next = notr_edit_app_strip_name(loop.key, loop.character);
  } else {
    // No editor for this kind: read is already set, so the next pass waits for a fresh key.
    return;
  }
  loop.key = next;
  loop.draw = 0;
  loop.read = 0;
  loop.character = 0;
}

// Steps 1 to 4: in view, drawn, the memo and the function keys.
// Returns false when the pass goes straight to step 13 (the title strip).
bool prepare_pass(NotrLoop& loop) {
  NotrState& s = g_notr_state;
  notr_scroll_to_current(1);
  // A title strip is passed over only if another strip follows. A title at y 0 makes the next
  // strip current at y 24; a title standing alone stays current.
  if (notr_loop_kind() == kNotrKindTitle && s.cur_strip + 1 < s.strip_count) {
    s.cur_strip_y += kTitleHeight;
    ++s.cur_strip;
    return false;
  }
  if (!loop.draw) {
    // Clearing draw skips a single redraw, since the flag is raised again here.
    loop.draw = 1;
  } else {
    // The clip state is hidden from the redraw for such a calculation strip and put back right
    // after it, because read_key still tests for it.
    const bool clip = setup_shift_state() == SHIFT_CLIP && calc_without_scroll();
    if (clip) g_setup_record[SETUP_SHIFT_STATE] = SHIFT_NONE;
    notr_redraw_document(1, loop.keep.sel_colour, static_cast<int>(loop.keep.sel_mode));
    if (clip) g_setup_record[SETUP_SHIFT_STATE] = SHIFT_CLIP;
  }
  notr_get_strip_extent(1, &loop.desc, s.cur_strip);
  if (notr_desc_kind(loop.desc) & kNotrMemoBit)
    notr_load_strip_memo(s.cur_strip, &loop.memo);
  else
    empty_memo(&loop.memo);
  notr_strip_fkeys(loop.desc.kind_word, loop.menus);
  fkey_draw_bar();
  return true;
}

// Steps 6 to 8: a key read. Returns false when the next pass starts at once.
bool read_key(NotrLoop& loop) {
  NotrState& s = g_notr_state;
  if (setup_shift_state() == SHIFT_CLIP && !calc_without_scroll()) {
    const int32_t n = s.cur_strip;
    notr_draw_strip(n, s.cur_strip_y, 1, static_cast<int>(loop.keep.sel_mode), loop.keep.sel_colour);
    disp_cursor_from_shift();
    fkey_draw_bar();
  }
  // Taken before the wait, because key_read may change the shift state and the next test compares
  // the two.
  s.saved_shift = setup_shift_state();
  loop.character = key_read(&loop.key, 4, nullptr) ? 1 : 0;
  // Leaving clip on a text strip with any key but KEY_COPY drops the selection, and the pressed
  // key is replaced by a redisplay.
  if (s.saved_shift == SHIFT_CLIP && setup_shift_state() != SHIFT_CLIP && (notr_loop_kind() & 0x80) &&
      loop.key != KEY_COPY) {
    loop.key = KEY_REDISPLAY;
    notr_sel_disarm();
  }
  // While a calculation strip has a selection mode, the clip arrows start a new pass at once. Any
  // other key except kApplyColour ends the selection and is itself lost, as its code is
  // overwritten with kEndSelection.
  if (notr_loop_kind() == kNotrKindCalc && loop.keep.sel_mode && loop.key != kApplyColour) {
    if (loop.key >= KEY_CLIP_UP && loop.key <= KEY_CLIP_DOWN) return false;
    fkey_close_level();
    loop.key = kEndSelection;
    loop.keep.sel_colour = kNotrNoMarkColour;
    loop.keep.sel_mode = 0;
    g_math_edit.anchor = -1;
    loop.character = 0;
  }
  return true;
}

void start(NotrLoop& loop, uint32_t first_key, const FkeyMenu* menus) {
  // Clearing the whole state leaves read at 0, so the first pass dispatches first_key without
  // waiting. The memo pointers in keep must be set after this; they point into the same static
  // object.
  loop = {};
  loop.key = first_key;
  loop.draw = 1;
  loop.menus = menus;
  loop.keep.sel_colour = kNotrNoMarkColour;
  loop.keep.memo = &loop.memo;
  loop.keep.saved_memo = &loop.saved_memo;
  std::memset(loop.line.colors, kNotrPlainColor, sizeof loop.line.colors);
  empty_memo(&loop.memo);
  empty_memo(&loop.saved_memo);
  setup_set_shift_state(SHIFT_NONE);
  // Not the overwrite value 1 that the name editor tests for, so typing inserts.
  g_setup_record[SETUP_INSERT] = 2;
  disp_cursor_from_shift();
  notr_get_strip_extent(1, &loop.desc, g_notr_state.cur_strip);
  for (int32_t n = 0; n < g_notr_state.strip_count; ++n) notr_fit_value_strip(n);
}
}  // namespace

// The memo bit is masked off, so a strip with a memo compares equal to its plain kind.
uint8_t notr_loop_kind() { return static_cast<uint8_t>(notr_strip_kind(g_notr_state.cur_strip) & ~kNotrMemoBit); }

uint32_t notr_main_loop(uint32_t first_key, const FkeyMenu* menus) {
  NotrLoop& loop = g_notr_loop;
  start(loop, first_key, menus);
  for (;;) {
    NotrNext next = NOTR_NEXT_PASS;
    if (!prepare_pass(loop)) {
      next = NOTR_NEXT_REDISPLAY;
    } else if (!loop.read) {
      // Set before the handler runs, so that a handler or the switch below can clear it again to
      // pass on another key.
      loop.read = 1;
      next = loop.character ? NOTR_NEXT_EDITOR : notr_loop_handler(loop.key)(loop);
    } else if (!read_key(loop)) {
      continue;
    } else if (loop.character) {
      next = NOTR_NEXT_EDITOR;
    } else if (unit_popup_key(loop.key)) {
      // The popup's conversion uses the key up, and read stays set for the next one.
      unit_popup_convert_key(loop.key);
      continue;
    } else {
      next = notr_loop_handler(loop.key)(loop);
    }
    switch (next) {
      case NOTR_NEXT_EDITOR:
        hand_over(loop);
        break;
      case NOTR_NEXT_REDISPLAY:
        redisplay(loop);
        break;
      case NOTR_NEXT_KEY:
        loop.read = 0;
        break;
      case NOTR_NEXT_RETURN:
        return loop.key;
      case NOTR_NEXT_PASS:
        break;
    }
  }
}
