// The format screen's keys: moving between the items, switching condition,
// type and relation, the style popup, the entry lines, and leaving with the
// apply.
#include <cstring>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheetapp/cformat/format_menus.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/sheetapp/condentry/cond_entry.h"
#include "registry/error_codes.h"

namespace {
// Edits a working copy of three conditions and writes it to the sheet only on leaving.
// sheet_format_screen swaps in the menus and calls open_screen, which loads s and keeps a second
// copy in before; run then draws, reads a key and changes s until a closing key reaches leave,
// which applies the conditions if they differ from before. All helpers share the one static s, so
// only one call can be active at a time.
constexpr uint16_t kFamiliesOff = 0xE7;
// Row 1 shows the target, so items are numbered from 2 like the rows below it.
constexpr int kVisibleItems = 6, kFirstItem = 2;
constexpr int kBackup = 256;
constexpr int kStyleChar = 1, kStyleArea = 7, kStylePaint = 16;
constexpr uint32_t kTokenError = 0xF97B, kTokenBlank = 0xF97C;

// The screen's state for one call (kept out of the stack: the entries and
// popups wait for keys).
struct FormatScreen {
  FormatCondition now[3], before[3];
  // Expressions put aside while a condition's type is Value Of Cell.
  char backup[3][kBackup];
  // Set when the condition's expression came from the sheet or was finished with EXE; set_type
  // restores a backup only then.
  bool entered[3];
  int selected, first_visible, current;
  int relation_page;  // 1 while the relations' second page shows
  SheetCursor cursor;
  SheetCellRef tested;  // the cell the value entry checks its text on
};
FormatScreen s;

FormatCondition& cur() { return s.now[s.current]; }

// Between an expression and its backup (the smaller buffer), two-byte
// characters whole: If's second byte 0 ends nothing.
void copy_expression(char* to, const char* from) { str_copy_text(to, kBackup, from); }

// Runs before each drawing because a change of condition, type or relation can shorten the item
// list: item 7 of a two-value condition becomes 5 when the new one is an expression. The window
// then follows the selection.
void keep_in_window() {
  const int last = sheet_format_last_item(cur());
  if (s.selected > last) s.selected = last;
  if (s.selected < kFirstItem) s.selected = kFirstItem;
  if (s.selected <= s.first_visible) s.first_visible = s.selected - 1;
  if (s.selected > s.first_visible + kVisibleItems) s.first_visible = s.selected - kVisibleItems;
}

void set_type(uint8_t type) {
  FormatCondition& c = cur();
  // Choosing the type already set must change nothing, neither expression nor backup.
  if (c.type == type) return;
  sheet_busy_start();
  if (type == kCondTypeValue) {
    if (s.entered[s.current])
      for (int i = 0; i < 3; ++i) copy_expression(s.backup[i], s.now[i].expression);
  } else if (s.entered[s.current]) {
    if (c.expression[0] && s.backup[s.current][0]) copy_expression(c.expression, s.backup[s.current]);
  } else {
    // The record of a value condition carries its comparison text in this field (see for_cell in
    // format_apply.cpp), which must not appear as an expression the user typed.
    c.expression[0] = 0;
  }
  c.type = type;
}

bool text_relation(int r) { return r == 3 || r == 4; }

void set_relation(int relation) {
  FormatCondition& c = cur();
  sheet_busy_start();
  // ERROR, BLANK and texts are valid only with = and ≠.
  if (text_relation(c.relation) != text_relation(relation)) {
    c.v1[0] = c.v2[0] = 0;
    s.entered[s.current] = false;
  }
  c.relation = static_cast<uint8_t>(relation);
}

void choose_format() {
  FormatCondition& c = cur();
  // Without a format the popup starts from 0xF0: character 0, area 7, paint 1.
  const uint8_t from = c.format == kSheetCondNoFormat ? kCondFirstFormat : c.format;
  StyleSettingItem items[3] = {
      {kStyleChar, from & 0x0Fu}, {kStyleArea, (from >> 4) & 7u}, {kStylePaint, static_cast<uint32_t>(from >> 7)}};
  // Unless the popup answers 1 the old format stays, including no format at all.
  if (popup_style_settings(items, 3) != 1) return;
  // Packs the byte the way draw_preview unpacks it: character 1, area 6 and paint 1 give 0xE1.
  c.format = static_cast<uint8_t>((items[0].value & 0x0F) | (items[1].value & 7) << 4 | (items[2].value & 1) << 7);
}

enum EntryRow { kNoEntry, kEntryExpression, kEntryV1, kEntryV2 };
// Tells whether the selected item takes typed text, and into which field. The numbers must agree
// with item_kind in format_draw.cpp.
EntryRow entry_row() {
  const FormatCondition& c = cur();
  if (c.type == kCondTypeExpression) return s.selected == 4 ? kEntryExpression : kNoEntry;
  if (s.selected == 5) return kEntryV1;
  if (s.selected == 6 && sheet_format_last_item(c) == 7) return kEntryV2;
  return kNoEntry;
}

// The entry line of the selected row; false when it ended with QUIT.
bool run_entry(EntryRow which, uint32_t first_key, int picking) {
  FormatCondition& c = cur();
  const int row = sheet_format_item_row(s.selected, s.first_visible);
  uint32_t key;
  if (which == kEntryExpression) {
    key = sheet_expression_entry(row, c.expression, first_key, picking, &s.cursor);
    // An expression left by another key, or left empty, does not set the flag.
    if (key == KEY_EXE && c.expression[0]) s.entered[s.current] = true;
  } else {
    const bool two = sheet_format_last_item(c) == 7;
    const int32_t label = which == kEntryV2 ? kCondLabelV2 : two ? kCondLabelV1 : kCondLabelValue;
    key = sheet_value_entry(row, which == kEntryV2 ? c.v2 : c.v1, first_key, label, c.relation, c.type, s.tested);
  }
  return key != KEY_QUIT;
}

// A key that starts the entry of an entry row with itself as first input.
bool starts_entry(uint32_t code, bool is_char) {
  return is_char || code == KEY_RIGHT || code == KEY_XTHETAT || code == kTokenError || code == kTokenBlank;
}

void open_screen(SheetCursor* cursor) {
  std::memset(&s, 0, sizeof s);
  s.cursor = *cursor;
  s.current = 0, s.selected = kFirstItem, s.first_visible = 1, s.relation_page = 0;
  SheetCellRef first, last;
  sheet_cursor_target(cursor, &first, &last);
  s.tested = first;
  // Only a single cell has one record to start from; a range, a whole row or column, or the sheet
  // starts from the defaults.
  if (cursor->range_flag != 1 && cursor->column && cursor->row)
    sheet_format_read(cursor->column, cursor->row, s.now);
  else
    sheet_format_defaults(s.now);
  for (int i = 0; i < 3; ++i)
    if (s.now[i].type == kCondTypeExpression) {
      copy_expression(s.backup[i], s.now[i].expression);
      s.entered[i] = true;
    }
  // Taken after the conditions are loaded, so that leaving without an edit finds no difference.
  std::memcpy(s.before, s.now, sizeof s.now);
}

int leave() {
  sbar_busy_show();
  uint8_t bits[3];
  sheet_format_changes(s.before, s.now, bits);
  // Returns before the apply, so an unchanged screen writes no records.
  if (!(bits[0] | bits[1] | bits[2])) return kFormatUnchanged;
  const int result = sheet_format_apply(&s.cursor, s.now);
  // A refused record: the container goes back to what the sheet holds. After
  // a break the cells done keep their records.
  if (result != 0 && result != 1) {
    kglue_error_box(ERR_MEMORY);
    sheet_reload_conditions_quiet();
  }
  return result;
}

int run(int* quit) {
  for (;;) {
    keep_in_window();
    sheet_format_draw(s.now, s.selected, s.first_visible, s.current, &s.cursor, s.relation_page);
    uint32_t code = 0;
    const bool is_char = key_read(&code, 0, nullptr) != 0;
    // Found before the key acts, so it describes the row the user saw selected.
    const EntryRow which = entry_row();
    if (which != kNoEntry && starts_entry(code, is_char)) {
      // KEY_RIGHT opens the line without typing anything, hence 0; the X,θ,T key is turned into
      // its token first.
      const uint32_t first = code == KEY_RIGHT ? 0 : code == KEY_XTHETAT ? key_xthetat_token() : code;
      // This path does not go through leave, so the edits held in s are dropped.
      if (!run_entry(which, first, 0)) return *quit = 1, kFormatQuit;
      continue;
    }
    // Must come before the switch, because characters and control codes overlap: 58 is the colon
    // as a character and relation 8 as a control code.
    if (is_char) continue;
    // Moving to another row or condition shows the page of its relation.
    if (code == KEY_UP || code == KEY_DOWN || (code >= kKeyCondition1 && code <= kKeyCondition1 + 2))
      s.relation_page = 0;
    switch (code) {
      case KEY_UP:
        if (s.selected > kFirstItem) --s.selected;
        break;
      case KEY_DOWN:
        if (s.selected < sheet_format_last_item(cur())) ++s.selected;
        break;
      case kKeyCondition1:
      case kKeyCondition1 + 1:
      case kKeyCondition1 + 2:
        // The selected item number carries over to the new condition; keep_in_window lowers it if
        // that one has fewer items.
        s.current = static_cast<int>(code - kKeyCondition1);
        break;
      case kKeyCellValue:
        set_type(kCondTypeValue);
        break;
      case kKeyExpression:
        set_type(kCondTypeExpression);
        break;
      case kKeyRelationPage2:
        s.relation_page = 1;
        break;
      case kKeyRelationPage1:
        s.relation_page = 0;
        break;
      case kKeySetFormat:
        choose_format();
        break;
      case kKeyNoFormat:
        cur().format = kSheetCondNoFormat;
        break;
      case kKeyGrab:
        // GRAB opens the expression line in picking mode with no first key.
        if (which == kEntryExpression && !run_entry(which, 0, 1)) return *quit = 1, kFormatQuit;
        break;
      case KEY_EXE:
      case KEY_EXIT:
        return leave();
      case KEY_QUIT:
        *quit = 1;
        // Unlike QUIT inside an entry line, QUIT here still applies the changes.
        return leave();
      default:
        // Accepts codes 51 to 58 as relations 1 to 8, and only while the condition compares
        // values.
        if (code > kKeyRelation1 && code <= kKeyRelation1 + 8 && cur().type == kCondTypeValue)
          set_relation(static_cast<int>(code - kKeyRelation1));
        break;
    }
  }
}
}  // namespace

int sheet_format_screen(SheetCursor* cursor, int* quit) {
  if (quit) *quit = 0;
  int ignored = 0;
  // Lets run write through quit without testing it for null.
  if (!quit) quit = &ignored;
  // Tested before any menu is touched, so this return has nothing to put back.
  if (!sheet_editor_ready()) return kFormatNoSheet;
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  const FkeyMenu* saved[kFormatMenuCount];
  // Menus 0 to 11 are borrowed from the application; they and the family mask must be put back
  // after run, whatever its result.
  fkey_save_menus(0, kFormatMenuCount - 1, saved);
  for (int k = 0; k < kFormatOwnMenus; ++k) fkey_set_menu(k, &kFormatMenus[k]);
  // Menus 9, 10 and 11 take kCondMenuType and the two ids after it.
  for (int k = kFormatOwnMenus; k < kFormatMenuCount; ++k)
    fkey_set_menu(k, cond_entry_menu(kCondMenuType + k - kFormatOwnMenus));
  fkey_open_level(kMenuConditions);
  open_screen(cursor);
  const int result = run(quit);
  // The level opened above is closed before the saved menus return.
  fkey_close_level();
  fkey_restore_menus(0, kFormatMenuCount - 1, saved);
  g_fkey_family_disable = families;
  disp_cursor_off();
  return result;
}
