// Editing the buffer: lengths and character steps, putting a code by the
// insert setting, and the AC, LEFT, RIGHT and DEL steps with the rules of the
// 0xD8 placeholder.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/key_codes.h"

namespace {
constexpr uint8_t kInsert = 2, kOverwrite = 1;

// Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and miss the
// comparison with the placeholder.
uint8_t byte_at(const char* buf, int i) { return static_cast<uint8_t>(buf[i]); }

// The one-byte placeholder at index i (a 0xD8 that is no trailing byte).
bool placeholder_at(const char* buf, int i, int len) {
  return i >= 0 && i < len && byte_at(buf, i) == kInputPlaceholder && input_char_width_at(buf, i) == 1 &&
         (i == 0 || input_prev_char(buf, i) == i - 1);
}

bool placeholder_before(const char* buf, int cursor, int len) {
  return cursor > 0 && placeholder_at(buf, input_prev_char(buf, cursor), len);
}

void remove_bytes(char* buf, int at, int n, int len) {
  // The count includes the closing zero: removing one byte at index 1 of "ABC" moves 3 - 1 - 1 + 1
  // = 2 bytes, the C and the zero.
  std::memmove(buf + at, buf + at + n, static_cast<size_t>(len - at - n + 1));
}

void open_gap(char* buf, int at, int n, int len) {
  // Moves the closing zero as well, so the caller must have checked for n free bytes. The gap
  // keeps old bytes until write_code fills it.
  std::memmove(buf + at + n, buf + at, static_cast<size_t>(len - at + 1));
}

void write_code(char* buf, int at, unsigned code) {
  if (code < 0x100) {
    buf[at] = static_cast<char>(code);
  } else {
    buf[at] = static_cast<char>(code >> 8);
    buf[at + 1] = static_cast<char>(code & 0xFF);
  }
}

// A code the buffer can hold: nonzero, a lone lead byte never (it would
// swallow the next character), a two-byte code only behind a lead byte.
bool code_is_character(unsigned code) {
  if (code == 0 || code > 0xFFFF) return false;
  if (code < 0x100) return !str_is_lead_byte(static_cast<uint8_t>(code));
  return str_is_lead_byte(static_cast<uint8_t>(code >> 8));
}

void step_left(const char* buf, int* cursor, int* scroll) {
  // From index 0 or 1 the only place to go is the start.
  if (*cursor < 2) {
    *cursor = 0;
    *scroll = 0;
    return;
  }
  *cursor = input_prev_char(buf, *cursor);
  if (*scroll > *cursor) *scroll = *cursor;
}
}  // namespace

int input_text_length(const char* buf) {
  // Counts bytes, not characters. Stepping by width also means that a zero as the second byte of a
  // code does not end the text.
  int n = 0;
  while (buf[n]) n += str_is_lead_byte(byte_at(buf, n)) ? 2 : 1;
  return n;
}

int input_char_width_at(const char* buf, int index) {
  return str_is_lead_byte(byte_at(buf, index)) ? 2 : 1;
}

int input_prev_char(const char* buf, int index) {
  // Walks from the start: a byte's role depends on everything before it.
  int i = 0, prev = 0;
  // Index 0 gives 0, and an index inside a two-byte code gives the start of that code.
  while (i < index && buf[i]) {
    prev = i;
    i += input_char_width_at(buf, i);
  }
  return prev;
}

// Returns the cursor behind the new code, or the cursor unchanged when nothing was written.
int input_put_char(int cursor, char* buf, int capacity, unsigned code) {
  if (!code_is_character(code)) return cursor;
  const uint8_t mode = g_setup_record[SETUP_INSERT];
  const int len = input_text_length(buf);
  // The capacity leaves out the closing zero: a full text has it at buf[capacity], so the buffer
  // needs one byte more.
  const int free_bytes = capacity - len;
  const int wc = code < 0x100 ? 1 : 2;
  if (cursor < 0 || cursor > len) return cursor;
  const bool at_end = cursor == len;
  const int wu = at_end ? 0 : input_char_width_at(buf, cursor);
  const bool over_placeholder = placeholder_at(buf, cursor, len);

  // Even in insert mode a placeholder under the cursor is replaced rather than pushed right, by
  // falling through to the overwrite steps.
  if (mode == kInsert && !over_placeholder) {
    if (free_bytes < wc) return cursor;
    open_gap(buf, cursor, wc, len);
    write_code(buf, cursor, code);
    return cursor + wc;
  }
  if (mode != kOverwrite && mode != kInsert) return cursor;
  if (at_end) {
    if (free_bytes < wc) return cursor;
    write_code(buf, cursor, code);
    buf[cursor + wc] = 0;
    return cursor + wc;
  }
  if (wc == 1 && wu == 2) {
    write_code(buf, cursor, code);
    // A one-byte code took the place of the first byte; the second byte of the old code is still
    // there and has to go.
    remove_bytes(buf, cursor + 1, 1, len);
  } else if (wc == 2 && wu == 1) {
    // Replacing one byte by two lengthens the text by one, so a full buffer refuses it before
    // anything moves.
    if (free_bytes < 1) return cursor;
    open_gap(buf, cursor, 1, len);
    write_code(buf, cursor, code);
  } else {
    write_code(buf, cursor, code);
  }
  return cursor + wc;
}

void input_move_cursor(unsigned key, char* buf, int limit, int* cursor, int* scroll, int narrow) {
  const int len = input_text_length(buf);
  if (*cursor > len) *cursor = len;
  switch (key) {
    case KEY_AC:
      *cursor = 0;
      *scroll = 0;
      buf[0] = 0;
      return;
    case KEY_LEFT:
      // Steps on while a placeholder stands left of the cursor, so that the cursor rests on it and
      // not behind it. In A, placeholder, B it goes from 3 to 2 and on to 1.
      do {
        step_left(buf, cursor, scroll);
      } while (placeholder_before(buf, *cursor, len));
      return;
    case KEY_RIGHT: {
      int lim = limit - (narrow ? 1 : 0);
      do {
        // A placeholder that ends the text is never passed.
        if (placeholder_at(buf, *cursor, len) && *cursor + 1 == len) return;
        if (*cursor >= lim || *cursor >= len) return;
        *cursor += input_char_width_at(buf, *cursor);
        // A second step within the same key press meets a limit one lower.
        --lim;
      } while (placeholder_before(buf, *cursor, len));
      return;
    }
    case KEY_DEL: {
      // Insert mode deletes the character before the cursor, but a placeholder under the cursor is
      // deleted itself by the next branch.
      if (g_setup_record[SETUP_INSERT] == kInsert && *cursor != 0 && !placeholder_at(buf, *cursor, len)) {
        int prev = input_prev_char(buf, *cursor);
        remove_bytes(buf, prev, *cursor - prev, len);
        *cursor = prev;
      } else if (*cursor < len) {
        remove_bytes(buf, *cursor, input_char_width_at(buf, *cursor), len);
      } else if (*cursor < 2) {
        buf[0] = 0;
        *cursor = 0;
      } else {
        // Reached outside insert mode with the cursor at the end: nothing lies under it, so the
        // last character is cut off.
        int prev = input_prev_char(buf, *cursor);
        buf[prev] = 0;
        *cursor = prev;
      }
      // The text may now end left of the scroll start, which must not lie behind the cursor.
      if (*scroll > *cursor) *scroll = *cursor;
      return;
    }
    default: return;
  }
}
