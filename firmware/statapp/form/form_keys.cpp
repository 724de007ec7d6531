// The parameter form's loop: cursor keys, the inline editor, the row's
// function keys, and every way out restoring the caller's function keys.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/statapp/form/form_fields.h"
#include "firmware/statapp/form/form_services.h"
#include "firmware/statapp/form/stat_form.h"

namespace {
// Runs the form until a key produces an answer other than kNoResult. Each pass redraws the form,
// which also installs the cursor row's function keys, then reads one key and sends it to the
// inline editor, a cursor move, row_key or a direct answer. Edits go into the caller's records as
// they happen, so the answer only says what to do next. Menus, contexts and the family mask are
// saved on entry and put back at the single exit.
constexpr uint8_t kColourCancelled = 255;
constexpr int kNoResult = 0;

// Above the first row the cursor wraps to the last one and top moves so that the last page is
// full: with two rows more than fit, top becomes 3.
void key_up(int* cursor, int* top, int rows) {
  if (*cursor <= 1) {
    *cursor = rows;
    *top = rows > kStatFormLines ? rows - kStatFormLines + 1 : 1;
    return;
  }
  --*cursor;
  if (*cursor < *top) --*top;
}

void key_down(int* cursor, int* top, int rows) {
  if (*cursor >= rows) {
    *cursor = 1, *top = 1;
    return;
  }
  ++*cursor;
  // Scrolls by one row once the cursor passes the last visible one, top + kStatFormLines - 1.
  if (*cursor >= *top + kStatFormLines) ++*top;
}

// A graph drawn from the old settings no longer counts as current, and the flag is cleared before
// the records are written.
void changed(StatParams* p, StatParamsX* x) {
  stat_set(p, STAT_GRAPH_OK, 0);
  stat_params_write_all(p, x);
}

// A row's function key; the form's answer, or kNoResult to go on.
int row_key(const StatRowKind* row, const StatRowKey& key, StatParams* p, StatParamsX* x) {
  switch (key.action) {
    case ROW_ACT_SET:
      stat_row_set(row, p, x, key.value);
      stat_set(p, STAT_GRAPH_OK, 0);
      if (key.relayout) {
        // Written before leaving because stat_dist_run reads the records again on each turn of a
        // body with a graph, which would bring back the old setting. The relayout answer makes it
        // build the row list anew.
        stat_params_write(p);
        return STAT_FORM_RELAYOUT;
      }
      stat_params_write_all(p, x);
      return kNoResult;
    case ROW_ACT_LIST: {
      int n = 0;
      // Only an accepted number reaches the row; after a cancel the setting and the graph flag
      // stay as they were.
      if (stat_select_list(row->limit, &n) == 0) {
        stat_row_set(row, p, x, static_cast<int16_t>(n));
        changed(p, x);
      }
      return kNoResult;
    }
    case ROW_ACT_MAT: {
      int m = 0;
      if (stat_select_matrix(&m) == 0) {
        stat_row_set(row, p, x, static_cast<int16_t>(m));
        changed(p, x);
      }
      return kNoResult;
    }
    case ROW_ACT_MEDIT:
      stat_form_matrix_editor(stat_row_get(row, p, x));
      return kNoResult;
    case ROW_ACT_CALC:
      return STAT_FORM_CALC;
    case ROW_ACT_DRAW:
      stat_params_write(p);
      return STAT_FORM_DRAW;
    case ROW_ACT_COLOUR: {
      const uint8_t c = popup_colour_pick(static_cast<uint8_t>(stat_row_get(row, p, x) & 0xFF));
      // 255 is the popup's cancel and not a colour, so it must not be stored.
      if (c != kColourCancelled) stat_row_set(row, p, x, c);
      changed(p, x);
      return STAT_FORM_RELAYOUT;
    }
    default:
      return kNoResult;
  }
}
}  // namespace

int stat_param_form(int* cursor, StatParamsX* x, int* top, StatParams* p, BcdReal values[], const uint32_t kinds[]) {
  const FkeyMenu* saved[FKEY_APP_LAST + 1];
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  int16_t contexts[FAM_COUNT];
  fkey_get_contexts(contexts);
  const uint16_t families = g_fkey_family_disable;
  // Clearing the disable bit lets the shift family work inside the form even if the caller had
  // turned it off; the other bits are kept.
  g_fkey_family_disable = static_cast<uint16_t>(families & ~FKEY_OFF_SHIFT);
  fkey_set_menu(0, nullptr);
  fkey_open_level(0);

  // At least one row is assumed, so that the cursor stays at 1 or above and kinds[*cursor - 1]
  // never has a negative index.
  const int rows = stat_get(p, STAT_ROWS) > 0 ? stat_get(p, STAT_ROWS) : 1;
  if (*cursor < 1 || *cursor > rows) *cursor = 1;
  // The caller keeps cursor and top between turns while the row count can change. The cursor is
  // settled first, then top is pulled to it: cursor 2 with top 4 gives top 2, and the next line
  // covers a cursor below the window.
  if (*top < 1 || *top > *cursor) *top = *cursor;
  if (*cursor >= *top + kStatFormLines) *top = *cursor - kStatFormLines + 1;

  int result = kNoResult;
  while (result == kNoResult) {
    stat_form_draw(*cursor, *top, p, x, values, kinds);
    fkey_draw_bar();
    const StatRowKind* row = stat_row_kind(kinds[*cursor - 1]);
    const bool number = row && row->cls == ROW_NUMBER;
    uint32_t code = 0;
    // A nonzero return means code is a typed character, which opens the editor on a number row;
    // with zero it is a control key and is compared with the key names below.
    const uint32_t typed = key_read(&code, 0, nullptr);
    // Stays 1 unless the editor runs, so only the editor's -1 turns into a quit after the key is
    // handled.
    int edited = 1;
    if (typed && number)
      edited = stat_form_edit_value(1, code, cursor, top, p, x, row->kind, &values[*cursor - 1]);
    else if (typed)
      stat_params_write_all(p, x);
    else if (code == KEY_XTHETAT && number)
      edited = stat_form_edit_value(1, key_xthetat_token(), cursor, top, p, x, row->kind, &values[*cursor - 1]);
    else if (code == KEY_RIGHT && number)
      edited = stat_form_edit_value(0, KEY_RIGHT, cursor, top, p, x, row->kind, &values[*cursor - 1]);
    else if (code == KEY_UP)
      key_up(cursor, top, rows);
    else if (code == KEY_DOWN)
      key_down(cursor, top, rows);
    else if (code == KEY_EXE)
      result = STAT_FORM_CALC;
    else if (code == KEY_EXIT)
      result = STAT_FORM_EXIT;
    else if (code == KEY_QUIT) {
      stat_set(p, STAT_GRAPH_OK, 0);
      result = STAT_FORM_QUIT;
    } else if (code == KEY_GRAPH_TABLE)
      result = STAT_FORM_REDRAW_GRAPH;
    else if (code == KEY_VWIN) {
      // A 0 from the popup clears the flag, so the next draw picks the shift context without a
      // graph.
      if (popup_vwin_memory(0) == 0) stat_set(p, STAT_GRAPH_OK, 0);
    } else if (code == KEY_SETUP) {
      if (stat_form_background_setting()) stat_set(p, STAT_GRAPH_OK, 0);
    } else if (code >= kStatFormKeyFirst && code <= kStatFormKeyLast && row)
      result = row_key(row, row->keys[code - kStatFormKeyFirst], p, x);
    else
      stat_params_write_all(p, x);  // nothing changed: written as it stands
    if (edited == -1) result = STAT_FORM_QUIT;
  }

  fkey_close_level();
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  fkey_set_contexts(contexts);
  g_fkey_family_disable = families;
  return result;
}
