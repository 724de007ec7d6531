// The interpreter's console in the shell: printed pieces cleaned into
// history records, and the line editor behind input().
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/port/pyport_console.h"
#include "firmware/python/port/pyport_hook.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "host/core/host_screen.h"

namespace {
constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF;
// A prompt longer than this shows its first 15 bytes and "~".
constexpr uint32_t kPromptShown = 16;
constexpr uint32_t kPromptCut = 15;

void clear_pending() {
  g_shell.pending_length = 0;
  g_shell.pending_position = 0;
  g_shell.pending[0] = 0;
}

void end_pending(uint32_t flag) {
  g_shell.pending[g_shell.pending_length] = 0;
  pyapp_shell_add_line(g_shell.pending, 0, flag);
  clear_pending();
}

// Bytes of the pending line's character at byte i (two for a lead byte and
// its partner).
uint32_t pending_width(uint32_t i) {
  return str_is_lead_byte(static_cast<uint8_t>(g_shell.pending[i])) && i + 1 < g_shell.pending_length ? 2 : 1;
}

// The write position counts characters: a character written there replaces
// the whole character it lands on (one byte or two); past the end the line
// grows. False when the line would reach its 511 bytes.
bool put_pending(unsigned code) {
  const uint32_t w = code > 0xFF ? 2 : 1;
  const uint32_t at = g_shell.pending_position;
  const uint32_t old = at < g_shell.pending_length ? pending_width(at) : 0;
  const uint32_t length = g_shell.pending_length - old + w;
  if (length >= kShellPendingSize) return false;
  char* p = g_shell.pending + at;
  std::memmove(p + w, p + old, g_shell.pending_length - at - old);
  if (w == 2) *p++ = static_cast<char>(code >> 8);
  *p = static_cast<char>(code & 0xFF);
  g_shell.pending_position = at + w;
  g_shell.pending_length = length;
  return true;
}

// Backspace: back to the start of the character before the position.
void pending_back() {
  uint32_t start = 0;
  for (uint32_t i = 0; i < g_shell.pending_position; i += pending_width(i)) start = i;
  g_shell.pending_position = start;
}

// Characters before the write position.
uint32_t pending_column() {
  uint32_t column = 0;
  for (uint32_t i = 0; i < g_shell.pending_position; i += pending_width(i)) ++column;
  return column;
}

int sink_write(const char* text, uint32_t n, int stream) { return pyport_stdout_write(text, n, stream); }
void sink_discard() { clear_pending(); }
// input(): the typed calculator text handed on as UTF-8.
int sink_read(char* line, uint32_t capacity) {
  char buf[kShellEditSize] = {};
  if (pyport_read_line(buf) != 0) return -1;
  return static_cast<int>(charset_calc_to_utf8(reinterpret_cast<const uint8_t*>(buf), line, capacity));
}

// The calculator's code of the UTF-8 character the interpreter printed at
// text[i] (its length into *length), or a blank for bytes that are none or
// a character the shell cannot show.
unsigned printed_char(const char* text, uint32_t n, uint32_t i, unsigned* length) {
  const unsigned code = charset_utf8_to_code(reinterpret_cast<const uint8_t*>(text) + i, n - i, length);
  if (*length == 0) *length = 1;
  return code >= 0x80 || (code >= 0x10 && code < 0x20) ? code : ' ';
}
}  // namespace

int pyport_stdout_write(const char* text, uint32_t n, int stream) {
  if (g_pyport_interrupt.load(std::memory_order_relaxed)) return 0;
  uint32_t flag = stream == 2 ? 1 : 0;
  // The limit is on one line: a long piece made of short lines prints whole
  // (each line is stored as it ends).
  const void* newline = n ? std::memchr(text, '\n', n) : nullptr;  // utf-8: the interpreter's output
  const uint32_t first_line = newline ? static_cast<uint32_t>(static_cast<const char*>(newline) - text) : n;
  if (g_shell.pending_length + first_line >= kShellPendingSize) {
    clear_pending();
    return PYPORT_WRITE_NO_MEMORY;
  }
  if (n == 0) {
    end_pending(flag);
    return 0;
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    switch (b) {
      case 10:
        end_pending(flag);
        flag = 0;  // later lines of the same piece are plain
        break;
      case 13: g_shell.pending_position = 0; break;
      case 8:
        pending_back();
        break;
      case 9:
        // Blanks up to the next even column.
        for (uint32_t column = pending_column();;) {
          if (!put_pending(' ')) {
            clear_pending();
            return PYPORT_WRITE_NO_MEMORY;
          }
          if (++column % 2 == 0) break;
        }
        break;
      case 7:
      case 11:
      case 12: break;
      default: {
        // UTF-8 from the interpreter becomes the calculator's characters.
        unsigned length = 1;
        const unsigned code = b < 0x80 ? (b >= 32 && b < 127 ? b : ' ') : printed_char(text, n, i, &length);
        i += length - 1;
        if (!put_pending(code)) {
          clear_pending();
          return PYPORT_WRITE_NO_MEMORY;
        }
        break;
      }
    }
  }
  return 0;
}

int pyport_read_line(char* line) {
  char buf[kShellEditSize] = {};
  int cursor = 0, scroll = 0;
  // The pending output (normally the prompt) becomes a record of its own.
  pyport_stdout_write("", 0, 1);
  if (g_shell.count < kShellRows) {
    g_shell.top = 1;
    g_shell.row = g_shell.count;
  } else {
    g_shell.top = g_shell.count - 6;
    g_shell.row = kShellRows;
  }
  pyapp_shell_redraw();

  const ShellRecord& prompt = g_shell.records[g_shell.count - 1];
  char shown[kShellEditSize] = {};
  uint32_t n = prompt.length < sizeof shown - 2 ? prompt.length : sizeof shown - 2;
  if (prompt.text) std::memcpy(shown, prompt.text, n);
  if (n > kPromptShown) {
    // Cut at 15 bytes, never between a lead byte and its partner.
    uint32_t cut = 0;
    while (cut < kPromptCut) {
      uint32_t w = str_is_lead_byte(static_cast<uint8_t>(shown[cut])) ? 2 : 1;
      if (cut + w > kPromptCut) break;
      cut += w;
    }
    shown[cut] = '~';
    shown[cut + 1] = 0;
  }
  const int y = (static_cast<int>(g_shell.row) - 1) * 24;
  int columns = 0;
  for (uint32_t i = 0; shown[i]; i += str_is_lead_byte(static_cast<uint8_t>(shown[i])) ? 2 : 1) ++columns;
  if (shown[0]) disp_print_xy(0, y, shown, 0, -1, kBlack, kWhite, 1);
  const int first_column = columns + 1 > kShellColumns ? kShellColumns : columns + 1;

  for (;;) {
    scroll = input_draw_line(0, buf, scroll, cursor, cursor, first_column, y, kShellColumns, 0, 4, 0);
    disp_cursor_from_shift();
    fkey_draw_bar();
    uint32_t code = 0;
    const uint32_t is_char = key_read(&code, 0, nullptr);
    if (is_char) {
      char text[16], suffix[16];
      if (pyapp_key_text(code, text, sizeof text, suffix, sizeof suffix) > 0)
        cursor = shell_insert_text(buf, cursor, text, suffix);
      continue;
    }
    switch (code) {
      case KEY_XTHETAT: cursor = shell_insert_text(buf, cursor, "x", ""); break;
      case SHELL_CODE_CASE: pyapp_case_toggle(setup_shift_state()); break;
      case KEY_AC:
        if (buf[0] == 0) {
          g_cursor.on = 0;
          return -1;
        }
        [[fallthrough]];
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_DEL:
        input_cursor_keys(&cursor, code, &scroll, buf, kShellEditCapacity, first_column, y, 0, kShellColumns, 4, 0);
        break;
      case KEY_EXE: {
        pyapp_shell_append(buf, g_shell.count);
        str_copy_text(line, kShellEditSize, buf);
        g_cursor.on = 0;
        break_arm();
        sbar_redraw();
        return 0;
      }
      default: break;  // EXIT among them: only AC/ON on an empty line leaves
    }
  }
}

void pyapp_shell_install_console() {
  PyportConsoleSink sink{};
  sink.write = sink_write;
  sink.discard_line = sink_discard;
  sink.read_line = sink_read;
  pyport_set_console(&sink);
}
