// Inserting an app strip and editing its name.
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/tokens/token_text.h"
#include "registry/error_codes.h"

namespace {
// An app strip is stored as a fixed header followed by its name, and this code creates the strip
// and then edits that name. Editing works on a copy in g_name: load_name fills it on entry, the
// key loop changes and redraws it, and store_name writes it back to the document. Names mix
// one-byte and two-byte codes, so cursor steps, deletions and width counts go by whole codes. The
// editor returns the key that ended it for the main loop to dispatch, or 0 when there is nothing
// more to do.
constexpr uint32_t kFolderBytes = 8, kMarkAt = 11, kKindAt = 12, kVariantAt = 14;
constexpr int kNameX = 12, kNameRowOffset = 5;
constexpr uint16_t kXToken = 0x90;

// The name being edited and its cursor (a byte offset).
struct NameEdit {
  char text[kNotrTextBuffer];
  int cursor;
};
NameEdit g_name;

// A code's bytes: a two-byte code is whole whatever its second byte (Xmin
// is 0x7F 0x00).
int code_size(const char* p) { return notr_char_size(p, 0); }
int name_length() { return notr_text_length(g_name.text); }

// Display characters of a name: each code counts with its display name.
int display_chars(const char* text) {
  int chars = 0;
  // A zero ends the name only as a lead byte. In 0x41 0x7F 0x00 the step over 0x7F is two bytes,
  // so its zero second byte is never taken for the end.
  for (const char* p = text; *p; p += code_size(p)) {
    const unsigned code =
        code_size(p) == 2 ? static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]) : static_cast<uint8_t>(*p);
    chars += tok_display_width(code);
  }
  return chars;
}

// The new name is built in next and copied over only after both limits hold, so a refused code
// leaves name and cursor unchanged.
void insert_code(uint32_t code) {
  NameEdit& e = g_name;
  char piece[3] = {};
  if (code > 0xFF) {
    piece[0] = static_cast<char>(code >> 8), piece[1] = static_cast<char>(code);
  } else {
    piece[0] = static_cast<char>(code);
  }
  // The size comes from the code, not from the bytes: 0x7F00 adds two although its second byte is
  // zero.
  const int add = code > 0xFF ? 2 : 1;
  char next[kNotrTextBuffer] = {};
  const int length = name_length();
  int replace = 0;
  // Overwriting replaces one whole code. With length 5, a two-byte code under the cursor and a
  // one-byte code typed, the name becomes 4 bytes long.
  if (g_setup_record[SETUP_INSERT] == 1 && e.cursor < length) replace = code_size(e.text + e.cursor);
  // Strictly less than the buffer, which leaves room for the final zero.
  if (length - replace + add >= static_cast<int>(kNotrTextBuffer)) return;
  std::memcpy(next, e.text, static_cast<size_t>(e.cursor));
  std::memcpy(next + e.cursor, piece, static_cast<size_t>(add));
  std::memcpy(next + e.cursor + add, e.text + e.cursor + replace, static_cast<size_t>(length - e.cursor - replace));
  if (display_chars(next) > kNotrAppNameChars) return;  // the name stays within 16 characters
  std::memcpy(e.text, next, sizeof next);
  e.cursor += add;
  g_notr_state.modified = 1;
}

void delete_at_cursor() {
  NameEdit& e = g_name;
  const int length = name_length();
  if (e.cursor >= length) return;
  const int size = code_size(e.text + e.cursor);
  // The ranges overlap, hence memmove. For "ABC" with the cursor at 1, one byte moves down and
  // byte 2 is then zeroed.
  std::memmove(e.text + e.cursor, e.text + e.cursor + size, static_cast<size_t>(length - e.cursor - size));
  std::memset(e.text + length - size, 0, static_cast<size_t>(size));
}

void move(int direction) {
  NameEdit& e = g_name;
  if (direction > 0 && e.cursor < name_length()) {
    e.cursor += code_size(e.text + e.cursor);
  } else if (direction < 0 && e.cursor > 0) {
    // A code's start can't be told by looking backwards, so the walk begins at the front. In 0x41
    // 0x7F 0x00 0x42 with the cursor at 3, it stops at 1, the start of the two-byte code.
    int at = 0;
    while (at + code_size(e.text + at) < e.cursor) at += code_size(e.text + at);
    e.cursor = at;
  }
}

// 1 stored; a refusal shows error box 4.
int store_name() {
  NotrStripDesc desc = {};
  notr_get_strip_extent(0, &desc, g_notr_state.cur_strip);
  // Only bit 30 of the old kind word survives; the app kind is put into its top byte.
  desc.kind_word = (desc.kind_word & 0x40000000u) | (static_cast<uint32_t>(kNotrKindApp) << 24);
  if (notr_replace_strip(nullptr, g_notr_state.cur_strip, desc, g_name.text)) return 1;
  err_report(ERR_MEMORY);
  return 0;
}

void draw() {
  const int top = g_notr_state.cur_strip_y;
  // The strip goes first, as the name is drawn on top of it and sets the text cursor last.
  notr_draw_app_strip(g_notr_state.cur_strip, top, 0);
  notr_draw_app_name(g_name.text, g_name.cursor, top + kNameRowOffset);
}

void load_name() {
  // Zeroed first, so a strip without text gives an empty name.
  std::memset(g_name.text, 0, sizeof g_name.text);
  if (const char* text = notr_strip_text(g_notr_state.cur_strip))
    str_copy_text(g_name.text, static_cast<int>(kNotrTextBuffer), text);
  g_name.cursor = 0;
}
}  // namespace

int notr_insert_app_strip(NotrStripDesc* desc, const StripKindRecord* chosen) {
  if (!chosen || !chosen->folder) return 0;
  NotrState& s = g_notr_state;
  // A calculation and its value strip must stay together, so the insertion point moves above both.
  // The index drops first, so the height is the calculation's: strip 5 at y 100 above which strip
  // 4 is 24 high becomes strip 4 at y 76.
  if (s.cur_strip > 0 && (notr_strip_kind(s.cur_strip) & ~kNotrMemoBit) == kNotrKindValue) {
    --s.cur_strip;
    s.cur_strip_y -= notr_strip_height(s.cur_strip);
  }
  *desc = notr_desc(kNotrKindApp, kNotrAppStripWidth, kNotrAppStripHeight);
  uint8_t header[kNotrAppHeaderSize] = {};
  // A folder of eight characters is stored without a terminator; whoever reads it must add one.
  std::strncpy(reinterpret_cast<char*>(header), chosen->folder, kFolderBytes);  // ascii: app folder name
  header[kMarkAt] = 1;
  // Kind and variant are stored low byte first, the order in which describe reads them back.
  header[kKindAt] = static_cast<uint8_t>(chosen->kind), header[kKindAt + 1] = static_cast<uint8_t>(chosen->kind >> 8);
  header[kVariantAt] = static_cast<uint8_t>(chosen->variant);
  header[kVariantAt + 1] = static_cast<uint8_t>(chosen->variant >> 8);
  NotrMemoBuffer memo = {{}, kNotrNoMemoColor, 0};
  const char empty[4] = {};
  if (!notr_insert_strip(*desc, &memo, empty, s.cur_strip, nullptr, 1)) {
    err_report(ERR_MEMORY);
    return 0;
  }
  // The header can only be written once the strip exists, at the address it has after the
  // insertion.
  if (uint8_t* data = notr_strip_address(s.cur_strip)) std::memcpy(data, header, sizeof header);
  notr_cursor_normal();
  disp_cursor_from_shift();
  return 1;
}

void notr_draw_app_name(const char* text, int cursor, int row) {
  disp_cursor_off();
  static char shown[4 * kNotrTextBuffer];
  shown[0] = 0;
  input_tokens_to_text_n(shown, text, sizeof shown - 1);
  char line[2 * kNotrAppNameChars + 3];
  // The line is 35 bytes, 34 spaces and a terminator. The padding wipes what a longer name left on
  // the screen.
  std::memset(line, ' ', sizeof line);
  line[sizeof line - 1] = 0;
  // Whole characters only: a lead byte cut off last would take the terminator along.
  const int length =
      str_fit_length(shown, str_length_n(shown, static_cast<int>(sizeof shown)), static_cast<int>(sizeof line) - 1);
  std::memcpy(line, shown, static_cast<size_t>(length));
  disp_print_xy(kNameX, row, line, 0x20, 383, 0x0000, 0xFFFF, 1);
  // The cursor after the display characters in front of the offset.
  static char before[kNotrTextBuffer];
  std::memset(before, 0, sizeof before);
  // An offset too large for the buffer copies nothing, which puts the cursor in column 0.
  std::memcpy(before, text, static_cast<size_t>(cursor) < sizeof before - 1 ? static_cast<size_t>(cursor) : 0);
  const int chars = display_chars(before);
  // A negative row lies above the view and gets no cursor; otherwise the pixel row is divided down
  // to a text row.
  if (row >= 0) disp_set_cursor(chars, row / kCellHeight);
}

uint32_t notr_edit_app_strip_name(uint32_t key, int is_character) {
  if (!is_character) {
    load_name();
    // Entering with LEFT starts behind the last code, with RIGHT before the first. The key becomes
    // 0 so that the loop below doesn't move the cursor a second time.
    if (key == KEY_LEFT) {
      g_name.cursor = name_length();
      key = 0;
    } else if (key == KEY_RIGHT) {
      g_name.cursor = 0;
      key = 0;
    } else if (key == KEY_PASTE) {
      // Handed straight back for the main loop to dispatch, before anything is drawn.
      return key;
    }
  } else {
    load_name();
  }
  draw();
  disp_cursor_from_shift();
  for (;;) {
    if (is_character) {
      // The X token is stored as a plain letter X.
      insert_code(key == kXToken ? 'X' : key);
    } else if (unit_popup_key(key)) {
      unit_popup_convert_key(key);
    } else {
      switch (key) {
        case 0:
          break;
        case KEY_XTHETAT:
          insert_code('X');
          break;
        case 19:
          if (const uint32_t c = catalog_char_select(1)) insert_code(c);
          break;
        case KEY_AC:
          g_notr_state.modified = 1;
          g_name.text[0] = 0, g_name.cursor = 0;
          break;
        case KEY_DEL:
          g_notr_state.modified = 1;
          move(-1);
          delete_at_cursor();
          break;
        case KEY_LEFT:
          move(-1);
          break;
        case KEY_RIGHT:
          move(1);
          break;
        case KEY_EXE:
          store_name();
          return 0;
        // EXIT and QUIT leave without store_name, so the strip keeps its old name.
        case KEY_EXIT:
          return 0;
        case KEY_QUIT:
          return KEY_QUIT;
        case 16:
          notr_toggle_alpha_case();
          break;
        case 17:
        case 18:
          notr_open_table_editor(key);
          // This redraw shows the stored name; the draw after the switch puts the edited one back
          // over it.
          notr_redraw_document(1, 0xFF, 0);
          break;
        case KEY_REDRAW:
          notr_redraw_document(1, 0xFF, 0);
          break;
        case KEY_UP:
        case KEY_DOWN:
        case KEY_SETUP:
        case KEY_SHIFT_UP:
        case KEY_SHIFT_DOWN:
          // A key that leaves the strip stores the name first. If storing is refused the key is
          // dropped and 0 returned.
          return store_name() ? key : 0;
        default:
          // Remaining codes below 30000 leave the same way, while higher ones are ignored and
          // editing goes on.
          if (key < 30000) return store_name() ? key : 0;
          break;
      }
    }
    draw();
    fkey_draw_bar();
    g_notr_state.saved_shift = setup_shift_state();
    is_character = key_read(&key, 4, nullptr) ? 1 : 0;
  }
}
