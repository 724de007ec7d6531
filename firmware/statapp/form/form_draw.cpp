// Drawing the parameter form: the title, the rows with their value texts,
// the scroll marks and the row's function keys.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/colours/colour_names.h"
#include "firmware/statapp/form/form_fields.h"
#include "firmware/statapp/form/stat_form.h"
#include "registry/message_ids.h"

namespace {
constexpr int kBlack = 0;
constexpr int kRightEdge = 377;
constexpr int kColonX = 144;  // text column 8
constexpr int kMarkX = 366;   // the scroll marks at the right edge
constexpr char kUpMark[] = "\xE6\x92", kDownMark[] = "\xE6\x93";
constexpr char kNotEqual[] = "\x11";

void set_text(MsgText* out, const char* text) {
  out->code_page = 0;
  str_copy_text(out->text, static_cast<int>(sizeof out->text), text);
}

// A failed lookup gives empty text instead of what the buffer held before, so callers can append
// to the result or draw it without a check.
void set_message(MsgText* out, int32_t n) {
  if (!msg_get(n, out)) set_text(out, "");
}

void list_text(MsgText* out, int16_t number) {
  set_message(out, MSG_LIST);
  msg_text_append_number(static_cast<uint32_t>(number), out);
}

void append(MsgText* out, const MsgText* more) { msg_text_cat(out, more); }

// Kept outside stat_form_draw because fkey_set_menu gets its address and the bar is drawn only
// after that function has returned.
FkeyMenu g_row_menu;
}  // namespace

// The text starts empty, so a row class without a case, a tail outside -1..1 or a colour above 7
// shows a blank value. The records are not const because two of the cases repair them.
void stat_form_value_text(const StatRowKind* row, StatParams* p, StatParamsX* x, const BcdReal* value, MsgText* out) {
  set_text(out, "");
  const int16_t v = stat_row_get(row, p, x);
  char digits[16];
  switch (row->cls) {
    case ROW_DATA:
      set_message(out, v == 1 ? MSG_LIST : MSG_VARIABLE);
      break;
    case ROW_ONOFF:
      set_message(out, v == 1 ? MSG_ON_1389 : MSG_OFF);
      break;
    case ROW_DIGIT:
      std::snprintf(digits, sizeof digits, "%d", v);
      set_text(out, digits);
      break;
    case ROW_TAIL:
      if (v >= -1 && v <= 1) set_message(out, v < 0 ? MSG_LEFT : v == 0 ? MSG_CENTRAL : MSG_RIGHT);
      break;
    case ROW_NUMBER: {
      CalcValue cv = {};
      // Without a value the zeroed CalcValue is formatted as it is.
      if (value) std::memcpy(cv.b, value->bytes, 12);
      char text[128] = {};
      set_text(out, fmt_value_geometry(&cv, text) ? text : "");
      break;
    }
    case ROW_FREQ:
      // A frequency field of 0 stands for no list and shows as the number 1; another value is a
      // list number, so 3 falls through and shows as list 3.
      if (v == 0) {
        set_text(out, "1");
        break;
      }
      [[fallthrough]];
    case ROW_LIST:
      list_text(out, v);
      break;
    case ROW_MATRIX: {
      char mat[] = "Mat A";
      // Counts from 1: 1 gives Mat A and 26 gives Mat Z, while 0 or 27 gives Mat ? instead of a
      // character outside the alphabet.
      mat[4] = v >= 1 && v <= 26 ? static_cast<char>('A' + v - 1) : '?';
      set_text(out, mat);
      break;
    }
    case ROW_ALT: {
      int16_t alt = stat_get(p, STAT_ALT);
      // A value outside -1..1 becomes 0 in the record itself, so later readers of STAT_ALT see
      // what is shown; this case writes nothing to storage.
      if (alt < -1 || alt > 1) stat_set(p, STAT_ALT, alt = 0);
      set_text(out, alt == 0 ? kNotEqual : alt == 1 ? "<" : ">");
      MsgText compare;
      // What follows the sign comes from a message if the row names one, otherwise from the row's
      // own literal text.
      if (row->compare_msg)
        set_message(&compare, row->compare_msg);
      else
        set_text(&compare, row->compare_text);
      append(out, &compare);
      break;
    }
    case ROW_SAVERES:
      if (v < 0 || v > row->limit) {
        // A list beyond what this command can store from is forgotten.
        stat_row_set(row, p, x, 0);
        stat_params_write(p);
      }
      // Read again instead of testing v, which still holds the old number after the reset above.
      if (stat_row_get(row, p, x) == 0)
        set_message(out, MSG_NONE_1400);
      else
        list_text(out, stat_row_get(row, p, x));
      break;
    case ROW_COLOUR: {
      const int c = v & 0xFF;
      if (c <= 7) set_message(out, stat_colour_message(static_cast<uint8_t>(c)));
      break;
    }
    default:
      break;
  }
}

void stat_form_draw_row(int line, int32_t label, const MsgText* value, bool highlighted) {
  const int y = 24 * (line - 1);
  MsgText t;
  if (!label || !msg_get(label, &t)) set_text(&t, "");
  msg_draw_text_clipped(0, y, kColonX - 1, &t, 0, kBlack, -1);
  MsgText v{value->code_page, ":"};
  msg_text_cat(&v, value);
  msg_draw_text_clipped(kColonX, y, kRightEdge, &v, 0, kBlack, highlighted ? kBlack : -1);
}

void stat_form_draw_title(uint32_t code) {
  // A code without a command has no title (message 0 is the language's name).
  const uint32_t n = stat_command_title(code);
  MsgText title;
  if (!n || !msg_get(static_cast<int32_t>(n), &title)) set_text(&title, "");
  msg_draw_text_clipped(0, 0, kRightEdge, &title, 0, kBlack, -1);
}

int16_t stat_form_shift_context(const StatParams* p) { return stat_get(p, STAT_GRAPH_OK) == 1 ? 6 : 2; }

void stat_form_draw(int cursor, int top, StatParams* p, StatParamsX* x, const BcdReal values[],
                    const uint32_t kinds[]) {
  const int rows = stat_get(p, STAT_ROWS);
  g_fkey_family_builders[FAM_SHIFT](stat_form_shift_context(p));
  disp_fill_rows(0, 0xFFFF);
  stat_form_draw_title(static_cast<uint32_t>(stat_get(p, STAT_CODE)));
  // Menu 0 is emptied first, so the keys of an earlier row do not stay when the cursor row has an
  // unknown kind.
  fkey_set_menu(0, nullptr);
  for (int line = 2; line <= 1 + kStatFormLines; ++line) {
    const int r = top + line - 2;
    if (r > rows) break;
    const StatRowKind* row = stat_row_kind(kinds[r - 1]);
    if (!row) continue;
    MsgText value;
    stat_form_value_text(row, p, x, &values[r - 1], &value);
    stat_form_draw_row(line, row->label, &value, r == cursor);
    if (r != cursor) continue;
    for (int k = 0; k < 6; ++k) {
      const StatRowKey& key = row->keys[k];
      // F1 to F6 get codes 1 to 6; a key without a label gets 0, which the form's loop does not
      // pass to row_key.
      g_row_menu.entry[k] = {key.label, FKEY_CTRL, key.label ? kStatFormKeyFirst + k : 0};
    }
    fkey_set_menu(0, &g_row_menu);
  }
  const uint16_t fg = palette_colour(kBlack), bg = palette_colour(7);
  if (top != 1) disp_print_xy(kMarkX, 24, kUpMark, 0, -1, fg, bg, 1);
  // The last visible row is top + kStatFormLines - 1, so the lower mark appears only while rows
  // remain below it, just as the upper one needs top above 1.
  if (top + kStatFormLines - 1 < rows) disp_print_xy(kMarkX, 24 * 6, kDownMark, 0, -1, fg, bg, 1);
}
