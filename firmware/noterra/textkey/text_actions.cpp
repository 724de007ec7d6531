// The strip actions of the text key step: clearing the cursor's row, and
// making room for a new strip at the cursor's row (the strip is split at
// that row's start; the line editor inserts the new strip).
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/splitjoin/notr_splitjoin.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
// Room a new strip of each action needs beside the split-off text.
constexpr uint32_t kNewTextRoom = 12, kNewCalcRoom = 16, kNewSeparatorRoom = 8, kNewAppRoom = 36;

int cursor_row(const NotrTextEditor* e) {
  int column = 0, row = 0;
  notr_wrap_offset_to_pos(reinterpret_cast<const char*>(e->line.text), e->cursor, &column, &row);
  return row;
}

bool room_for_new_strip(const NotrTextEditor* e, uint32_t extra) {
  const uint32_t length = static_cast<uint32_t>(notr_line_length(&e->line));
  const uint32_t rest = ((length + 4 - e->cursor) & ~3u) + 8 + extra;
  if (notr_main_memory_has_room(rest)) return true;
  err_report(ERR_MEMORY);
  return false;
}

// The cursor to its row's start; below row 0 the strip is split there.
void split_at_row(NotrTextEditor* e) {
  const int row = cursor_row(e);
  int offset = 0;
  notr_wrap_pos_to_offset(reinterpret_cast<const char*>(e->line.text), &offset, 0, row);
  e->cursor = static_cast<uint16_t>(offset);
  if (row != 0) notr_split_text_strip(e);
}

int new_strip(NotrTextEditor* e, uint32_t action, uint32_t* key) {
  if (!notr_text_plain_strip()) return NOTR_TEXT_CARRY_ON;
  if (action == NOTR_ACTION_NEW_APP) {
    if (!room_for_new_strip(e, kNewAppRoom)) return NOTR_TEXT_REDRAW;
    StripKindRecord chosen = {};
    if (!notr_select_strip_kind(&chosen) || !chosen.folder) return NOTR_TEXT_REDRAW;
    split_at_row(e);
    NotrStripDesc desc = {};
    notr_insert_app_strip(&desc, &chosen);
    *key = 0;
    return NOTR_TEXT_CARRY_ON;
  }
  const uint32_t extra = action == NOTR_ACTION_NEW_TEXT   ? kNewTextRoom
                         : action == NOTR_ACTION_NEW_CALC ? kNewCalcRoom
                                                          : kNewSeparatorRoom;
  if (!room_for_new_strip(e, extra)) return NOTR_TEXT_REDRAW;
  split_at_row(e);
  return NOTR_TEXT_CARRY_ON;
}
}  // namespace

int notr_text_action(NotrTextEditor* e, uint32_t* key) {
  switch (*key) {
    case KEY_AC:
      notr_delete_screen_row(e, cursor_row(e));
      return NOTR_TEXT_REDRAW;
    case NOTR_ACTION_DELETE_LINE:
      if (!notr_text_plain_strip() || notr_wrap_count_rows(reinterpret_cast<const char*>(e->line.text)) <= 1)
        return NOTR_TEXT_CARRY_ON;
      if (notr_confirm(NOTR_ACTION_DELETE_LINE) == KEY_EXE) notr_delete_screen_row(e, cursor_row(e));
      return NOTR_TEXT_REDRAW;
    case NOTR_ACTION_NEW_TEXT:
    case NOTR_ACTION_NEW_CALC:
    case NOTR_ACTION_NEW_SEPARATOR:
    case NOTR_ACTION_NEW_APP:
      return new_strip(e, *key, key);
    case NOTR_ACTION_PICTURE:
      if (notr_insert_picture(&e->desc) == 0) {
        g_notr_state.modified = 1;
        return NOTR_TEXT_PICTURE;
      }
      {
        const uint16_t cursor = e->cursor;
        notr_text_editor_load(e, g_notr_state.cur_strip);
        e->cursor = cursor;
      }
      return NOTR_TEXT_REDRAW;
    default:
      return NOTR_TEXT_REDRAW;
  }
}
