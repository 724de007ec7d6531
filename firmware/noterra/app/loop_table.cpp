// The main loop's dispatch: one table of key ranges and their handlers.
// Characters and tokens below the control codes go to the strip's editor
// (tokens above them come with the character flag); a key that no row
// names is ignored.
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kTokenX = 0x90, kTokenFraction = 0x7F5F, kTokenMatrix = 0x7F5D;
constexpr uint8_t kLetterAns = 0xC0;
constexpr uint32_t kAppStripRoom = 28;
// The display offset of a value strip is two bytes, low byte first, at 28 and 29 of its data.
constexpr uint32_t kValueOffsetAt = 28;
constexpr uint8_t kKindList = 5, kKindMatrix = 6;

bool in_notr1() { return std::strcmp(g_notr_state.doc_item, "NOTR1") == 0; }   // ascii: item names
bool in_run2d() { return std::strcmp(g_notr_state.doc_item, "RUN2D1") == 0; }  // ascii: item names
// A reference to the live index, so a use after a strip was inserted or removed sees the new
// value.
int32_t& cur() { return g_notr_state.cur_strip; }

// Serves the rows for unused command codes and is also the fallback when no row matches.
NotrNext ignore(NotrLoop&) { return NOTR_NEXT_PASS; }
NotrNext editor(NotrLoop&) { return NOTR_NEXT_EDITOR; }
NotrNext redisplay(NotrLoop&) { return NOTR_NEXT_REDISPLAY; }
// Turns the current key into another one: the handler stores the replacement in the loop record,
// and NOTR_NEXT_KEY tells the loop to take it up. The character flag is 1 for characters and
// tokens, 0 for control keys.
NotrNext with_key(NotrLoop& loop, uint32_t key, int character) {
  loop.key = key;
  loop.character = character;
  return NOTR_NEXT_KEY;
}

NotrNext xthetat(NotrLoop& loop) {
  uint32_t token = key_xthetat_token();
  // Only token 0x90 is swapped for the plain letter, and only outside calculation strips; other
  // tokens pass unchanged.
  if (token == kTokenX && notr_loop_kind() != kNotrKindCalc) token = 'X';
  return with_key(loop, token, 1);
}

// In NOTR1 an unmodified document returns at once. With changes, AC stays, EXE saves first and
// stays if the save fails, and any other answer leaves without saving. In other items EXIT only
// redisplays, while QUIT resets the menus and becomes a cursor move, to the bottom in RUN2D1 and
// to the top elsewhere.
NotrNext leave(NotrLoop& loop) {
  if (in_notr1()) {
    if (g_notr_state.modified) {
      const uint32_t answer = notr_confirm(loop.key);
      if (answer == KEY_AC) return NOTR_NEXT_REDISPLAY;
      if (answer == KEY_EXE && !notr_save_document(loop.key)) return NOTR_NEXT_REDISPLAY;
    }
    return NOTR_NEXT_RETURN;
  }
  if (loop.key != KEY_QUIT) return NOTR_NEXT_REDISPLAY;
  fkey_reset_to_base();
  return with_key(loop, in_run2d() ? NOTR_MOVE_BOTTOM : NOTR_MOVE_TOP, 0);
}

NotrNext exe(NotrLoop& loop) {
  switch (notr_loop_kind()) {
    case kNotrKindCalc: {
      // The key to continue with unless notr_run_calculations puts another in its place; the index
      // it returns becomes the loop's kept cursor index.
      uint32_t next = KEY_REDISPLAY;
      loop.keep.cursor_index = notr_run_calculations(&next);
      notr_cursor_normal();
      return with_key(loop, next, 0);
    }
    case kNotrKindValue:
      return with_key(loop, notr_show_value(), 0);
    case kNotrKindApp:
      notr_start_app_strip();
      return NOTR_NEXT_PASS;
    default:
      return NOTR_NEXT_PASS;
  }
}

// The kept cursor index is passed by address, so the move can update it for the next strip.
NotrNext navigate(NotrLoop& loop) {
  notr_move_cursor(loop.key, &loop.keep.cursor_index);
  return NOTR_NEXT_REDISPLAY;
}

// LEFT and RIGHT: a value strip's display offset; on a text strip the
// neighbour the cursor ran into; then the editor.
NotrNext sideways(NotrLoop& loop) {
  const uint8_t kind = notr_loop_kind();
  const bool left = loop.key == KEY_LEFT || loop.key == KEY_CLIP_LEFT;
  // The clip variants are dropped on every kind but the line strip, so the value branch below sees
  // plain LEFT and RIGHT only.
  if ((loop.key == KEY_CLIP_LEFT || loop.key == KEY_CLIP_RIGHT) && kind != kNotrKindLine) return NOTR_NEXT_PASS;
  if (kind == kNotrKindValue) {
    if (uint8_t* data = notr_strip_address(cur())) {
      uint16_t offset = static_cast<uint16_t>(data[kValueOffsetAt] | data[kValueOffsetAt + 1] << 8);
      // LEFT stops at 1 and RIGHT starts from 1, so an offset of 0 is changed by neither key. An
      // offset of 3 goes to 2 and then 1 with LEFT and stays there.
      if (left && offset > 1) --offset;
      if (!left && offset) ++offset;
      data[kValueOffsetAt] = static_cast<uint8_t>(offset), data[kValueOffsetAt + 1] = static_cast<uint8_t>(offset >> 8);
    }
  } else if (kind & 0x80) {
    NotrState& s = g_notr_state;
    if (left && s.cur_strip > 0) {
      // Going up, the index drops first, because the height to subtract is that of the strip being
      // entered.
      --s.cur_strip;
      s.cur_strip_y -= notr_strip_height(s.cur_strip);
    } else if (!left && s.cur_strip + 1 < s.strip_count) {
      // Going down, the height of the strip being left is added before the index moves. With strip
      // 0 at y 0 and 24 high, strip 1 gets y 24, and the way up subtracts the same 24.
      s.cur_strip_y += notr_strip_height(s.cur_strip);
      ++s.cur_strip;
    }
    // Scrolling comes before the redraw, so the document is drawn at the position that shows the
    // new current strip.
    notr_scroll_to_current(1);
    notr_redraw_document(1, loop.keep.sel_colour, static_cast<int>(loop.keep.sel_mode));
  }
  return NOTR_NEXT_EDITOR;
}

NotrNext answer_format(NotrLoop& loop) {
  return notr_change_answer_format(loop.key) ? with_key(loop, KEY_REDISPLAY, 0) : NOTR_NEXT_PASS;
}

NotrNext copy(NotrLoop&) {
  notr_copy_strip_text();
  return NOTR_NEXT_REDISPLAY;
}

// SET UP: the graph family's SET UP step of the running application; a
// changed setting changes the document's results.
NotrNext setup_key(NotrLoop&) {
  if (graph_setup_command()) g_notr_state.modified = 1;
  // Tested on every SET UP in RUN2D1, whether or not this visit changed anything: input mode 1 or
  // a nonzero base mode ends the loop.
  if (in_run2d() && (g_setup_record[SETUP_INPUT_MODE] == 1 || g_setup_record[SETUP_BASE_MODE] != 0))
    return NOTR_NEXT_RETURN;
  return NOTR_NEXT_REDISPLAY;
}

// CLIP on a strip no editor holds: clip mode with the selection shown from
// the strip's cursor; COPY then copies the strip's text.
NotrNext clip(NotrLoop& loop) {
  const uint8_t kind = notr_loop_kind();
  // Strips with bit 0x80 in their kind and calculation strips can be clipped; the rest ignore the
  // key.
  if (!(kind & 0x80) && kind != kNotrKindCalc) return NOTR_NEXT_PASS;
  uint16_t cursor = 0;
  if (kind == kNotrKindCalc) {
    // A scrolled line keeps the cursor its display shows.
    if (const uint8_t* data = notr_strip_address(cur())) {
      // Bytes 4 to 7, low byte first, hold the cursor plus one, so that 0 can mean none: a stored
      // 6 gives cursor 5.
      const uint32_t reserved = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
      if (reserved) cursor = static_cast<uint16_t>(reserved - 1);
    }
  }
  notr_start_selection(&loop.line, cursor);
  // The shift state has to be in place before the cursor is taken from it below.
  setup_set_shift_state(SHIFT_CLIP);
  key_clip_menu_show();
  disp_cursor_from_shift();
  return NOTR_NEXT_PASS;
}

NotrNext fraction(NotrLoop& loop) { return with_key(loop, kTokenFraction, 1); }

NotrNext picture_frame(NotrLoop&) {
  notr_picture_frame_settings();
  return NOTR_NEXT_PASS;
}

NotrNext delete_line(NotrLoop&) {
  // Any answer but EXE leaves the document as it is.
  if (notr_confirm(kNotrConfirmDeleteLine) == KEY_EXE) {
    notr_remove_strip(cur());
    notr_cursor_normal();
  }
  return NOTR_NEXT_PASS;
}

// Codes 2, 3, 4: a new strip at the cursor.
NotrNext new_strip(NotrLoop& loop) {
  NotrState& s = g_notr_state;
  // On a value strip the insertion is made from the strip before it, with the y position moved up
  // by that strip's height.
  if (s.cur_strip > 0 && notr_loop_kind() == kNotrKindValue) {
    --s.cur_strip;
    s.cur_strip_y -= notr_strip_height(s.cur_strip);
  }
  // Code 2 makes a line, 3 a calculation and 4 a separator; the table sends no other codes here.
  const uint8_t kind = loop.key == 2 ? kNotrKindLine : loop.key == 3 ? kNotrKindCalc : kNotrKindSeparator;
  // Being static, the buffer keeps its contents between calls, so it is cleared each time. The
  // colours are filled after the clearing, which would otherwise set them back to 0.
  static NotrLineBuffer line;
  std::memset(&line, 0, sizeof line);
  std::memset(line.colors, kNotrPlainColor, sizeof line.colors);
  NotrMemoBuffer memo = {{}, kNotrNoMemoColor, 0};
  notr_cursor_normal();
  if (!notr_insert_strip(notr_desc(kind, 18, 24), &memo, &line, s.cur_strip, nullptr, 1)) err_report(ERR_MEMORY);
  return NOTR_NEXT_REDISPLAY;
}

NotrNext new_app_strip(NotrLoop&) {
  // Room is checked before the kind is asked for, so no choice is offered that could not be
  // stored.
  if (!notr_main_memory_has_room(kAppStripRoom)) {
    err_report(ERR_MEMORY);
    return NOTR_NEXT_PASS;
  }
  StripKindRecord chosen = {};
  NotrStripDesc desc = {};
  // Nothing is inserted when the selection returns 0.
  if (notr_select_strip_kind(&chosen)) notr_insert_app_strip(&desc, &chosen);
  return NOTR_NEXT_PASS;
}

NotrNext convert(NotrLoop& loop) {
  // A strip that was not converted needs no redisplay, so the key ends here.
  if (!notr_convert_strip(loop)) return NOTR_NEXT_PASS;
  return with_key(loop, KEY_REDISPLAY, 0);
}

NotrNext delete_all(NotrLoop&) {
  if (notr_confirm(kNotrConfirmDeleteAll) != KEY_EXE) return NOTR_NEXT_PASS;
  const uint8_t zero[24] = {};
  // Clears the 24-byte value, then deletes the items of index 0 for list, matrix and vector,
  // before the document is restarted.
  var_store_letter(kLetterAns, zero);
  char name[16];
  var_delete(kKindList, var_list_item_name(0, 0, name));
  var_delete(kKindMatrix, var_mat_item_name(0, name));
  // Vectors are deleted under the matrix kind; only the item name tells them apart.
  var_delete(kKindMatrix, var_vct_item_name(0, name));
  notr_restart_document();
  fkey_reset_to_base();
  notr_cursor_normal();
  return NOTR_NEXT_REDISPLAY;
}

// Code 10 sets 2 by 2, 11 sets 3 by 3 and 12 asks. The size is global and must be set before the
// template token goes out; if the question is given up, no token is sent.
NotrNext matrix_template(NotrLoop& loop) {
  uint8_t* size = g_matrix_template_size;
  if (loop.key == 10) size[0] = size[1] = 2;
  if (loop.key == 11) size[0] = size[1] = 3;
  if (loop.key == 12 && !notr_ask_matrix_size(&size[0], &size[1])) return NOTR_NEXT_PASS;
  return with_key(loop, kTokenMatrix, 1);
}

NotrNext save(NotrLoop& loop) {
  // The result is not looked at: the menus go back to their base whether or not the document was
  // saved.
  notr_save_document(loop.key);
  fkey_reset_to_base();
  return NOTR_NEXT_PASS;
}

NotrNext alpha_case(NotrLoop& loop) {
  notr_toggle_alpha_case();
  return with_key(loop, KEY_REDISPLAY, 0);
}

NotrNext table_editor(NotrLoop& loop) {
  notr_open_table_editor(loop.key);
  return NOTR_NEXT_PASS;
}

NotrNext char_select(NotrLoop& loop) {
  const uint32_t c = catalog_char_select(1);
  // A 0 from the selection means no character, so nothing is inserted.
  return c ? with_key(loop, c, 1) : NOTR_NEXT_PASS;
}

NotrNext sizes(NotrLoop& loop) {
  notr_show_sizes(loop.key);
  return NOTR_NEXT_PASS;
}

NotrNext optimise(NotrLoop&) {
  notr_optimize_storage();
  return NOTR_NEXT_PASS;
}

NotrNext picture(NotrLoop& loop) {
  NotrState& s = g_notr_state;
  const bool back = s.cur_strip > 0 && notr_loop_kind() == kNotrKindValue;
  if (back) {
    // Steps back as new_strip does, but the step is remembered so that it can be undone.
    --s.cur_strip;
    s.cur_strip_y -= notr_strip_height(s.cur_strip);
  }
  // Here 0 means success, the reverse of notr_insert_strip.
  if (notr_insert_picture(&loop.desc) == 0) {
    s.modified = 1;
    return NOTR_NEXT_PASS;
  }
  if (back) {
    // The height is added before the index goes up, the exact mirror of the step back, so index
    // and y return to their old values.
    s.cur_strip_y += notr_strip_height(s.cur_strip);
    ++s.cur_strip;
  }
  return NOTR_NEXT_REDISPLAY;
}

// The strip's own editor colours and memos on text and calculation strips.
NotrNext strip_editor_command(NotrLoop&) {
  const uint8_t kind = notr_loop_kind();
  return (kind & 0x80) || kind == kNotrKindCalc ? NOTR_NEXT_EDITOR : NOTR_NEXT_PASS;
}

// Code 34 on a picture strip: the picture deleted after its question.
NotrNext delete_memo_or_picture(NotrLoop& loop) {
  // Only a picture strip gets the question; for other kinds the code is an editor command, subject
  // to the same kind test.
  if (notr_loop_kind() != kNotrKindPicture) return strip_editor_command(loop);
  constexpr int kSize = 4;
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kSize);
  msg_print_popup(kSize, 1, 1, MSG_DELETE_PICTURE);
  // Row 2 is left empty between the question and its two answers.
  msg_print_popup(kSize, 1, 3, MSG_YES);
  msg_print_popup(kSize, 1, 4, MSG_NO);
  const uint32_t answer_keys[] = {KEY_F1, KEY_F6};
  const uint32_t answer = popup_wait_keys(answer_keys);
  popup_session_end(&session);
  if (answer == KEY_F1) {
    // F6 reaches the redisplay below without marking the document as modified.
    g_notr_state.modified = 1;
    notr_remove_strip(cur());
  }
  return NOTR_NEXT_REDISPLAY;
}

// Both ends of the range belong to it; a single key has the same value twice.
struct Row {
  uint32_t first, last;
  NotrHandler handler;
};
// The first matching row wins, so a row for single codes must stand above the wide ranges at the
// end. Code 35 finds its own row, 36 falls through to the range 0 to 47 and is ignored, and 65
// reaches the editor. A new command code added below that range would never be found.
constexpr Row kTable[] = {
    {KEY_XTHETAT, KEY_XTHETAT, xthetat},
    {KEY_EXIT, KEY_EXIT, leave},
    {KEY_QUIT, KEY_QUIT, leave},
    {KEY_EXE, KEY_EXE, exe},
    {15, 15, exe},
    {KEY_AC, KEY_AC, editor},
    {KEY_PASTE, KEY_PASTE, editor},
    {KEY_REDISPLAY, KEY_REDISPLAY, editor},
    {KEY_UP, KEY_UP, navigate},
    {KEY_DOWN, KEY_DOWN, navigate},
    {KEY_SHIFT_UP, KEY_SHIFT_DOWN, navigate},
    {7, 8, navigate},
    {24, 25, navigate},
    {KEY_LEFT, KEY_RIGHT, sideways},
    {KEY_CLIP_LEFT, KEY_CLIP_RIGHT, sideways},
    {KEY_SHIFT_FD, KEY_SHIFT_FD, answer_format},
    {KEY_FD, KEY_FD, answer_format},
    {KEY_TO_DMS, KEY_ENG_BACK, answer_format},
    {KEY_COPY, KEY_COPY, copy},
    {KEY_SETUP, KEY_SETUP, setup_key},
    {KEY_CLIP, KEY_CLIP, clip},
    {KEY_SHIFT_FRACTION, KEY_SHIFT_FRACTION, fraction},
    {KEY_REDRAW, KEY_REDRAW, ignore},
    {KEY_FORMAT, KEY_FORMAT, picture_frame},
    {1, 1, delete_line},
    {2, 4, new_strip},
    {5, 5, new_app_strip},
    {6, 6, convert},
    {9, 9, delete_all},
    {10, 12, matrix_template},
    {13, 14, save},
    {16, 16, alpha_case},
    {17, 18, table_editor},
    {19, 19, char_select},
    {20, 20, sizes},
    {22, 22, sizes},
    {21, 21, optimise},
    {23, 23, redisplay},
    {28, 28, picture},
    {29, 31, strip_editor_command},
    {33, 33, strip_editor_command},
    {34, 34, delete_memo_or_picture},
    {35, 35, strip_editor_command},
    {37, 37, strip_editor_command},
    {0, 47, ignore},      // the other command codes
    {48, 29999, editor},  // characters and tokens
};
}  // namespace

// Never returns null, so the caller can call the result without a test.
NotrHandler notr_loop_handler(uint32_t key) {
  for (const Row& row : kTable)
    if (key >= row.first && key <= row.last) return row.handler;
  return ignore;
}
