#pragma once
// The Python shell: a scrolling history of input and output lines above one
// editable input line, the console of the interpreter (its output and its
// input()) and the key-to-text table that the editor and input() share.
// Firmware thread only.
#include <cstdint>

constexpr int kShellRecords = 200;
constexpr int kShellRows = 7;           // text rows 1..7 of the work area
constexpr int kShellColumns = 21;
constexpr int kShellPendingSize = 511;  // the unfinished output line
constexpr int kShellEditSize = 256;     // 255 bytes of text and the terminator
constexpr int kShellEditCapacity = 255;

// Control codes of the shell's function keys.
enum ShellCodes : uint32_t { SHELL_CODE_CASE = 1, SHELL_CODE_CHAR = 2, SHELL_CODE_RUN = 3 };

struct ShellRecord {
  char* text;       // firmware-heap block owned by the record (with a terminator)
  uint32_t length;  // bytes of text
  uint32_t kind;    // 0 output, 1 input (stored without the prompt)
  uint32_t flag;    // 1 error output, drawn red
};

struct ShellHistory {
  ShellRecord records[kShellRecords];
  uint32_t count;  // H: records in use
  uint32_t top;    // T: record shown on row 1 (1-based)
  uint32_t row;    // R: cursor row 1..7; the input line is on row H - T + 2
  char pending[kShellPendingSize + 1];
  uint32_t pending_length;
  uint32_t pending_position;  // byte where the next character goes, at a character's start (CR and BS move it)
};
extern ShellHistory g_shell;

// The edit line of the shell, kept across keys and cleared after each run.
struct ShellEdit {
  char text[kShellEditSize];
  int cursor;
  int scroll;
  uint32_t row_offset;  // horizontal offset (characters) of the history row under the cursor
};
extern ShellEdit g_shell_edit;

// --- History ----------------------------------------------------------------
// Empties the history and the pending line, T = R = 1, and seeds the random
// generator's pad from the tick count (low 16 bits).
void pyapp_shell_reset();
// Frees the text of the records in use (up to the first without text).
void pyapp_shell_free_history();
// Appends a record; with 200 in use the oldest goes first. A refused block
// is the port's fatal error.
void pyapp_shell_add_line(const char* text, uint32_t kind, uint32_t flag);
// Appends `text` to record `number` (1-based), cut at 510 bytes.
void pyapp_shell_append(const char* text, uint32_t number);

// --- Console ------------------------------------------------------------------
// The interpreter's output: stream 1 output, 2 errors. 0 written (or dropped
// while a break is pending), 1 the pending line overflowed (MemoryError).
int pyport_stdout_write(const char* text, uint32_t n, int stream);
// input()'s line editor: 0 with the typed line in `line` (256 bytes), -1 when
// AC/ON on an empty line asks for KeyboardInterrupt.
int pyport_read_line(char* line);
// Puts the shell's console into the port.
void pyapp_shell_install_console();

// --- Keys -------------------------------------------------------------------
// A key code as Python text: printable 32..126 give themselves, the table's
// codes a text and a suffix, every other character of the charset map its
// own bytes (a lead byte and its partner for a two-byte character). Returns the combined length, 0 when the code
// gives nothing, -1 when a buffer is too small (capacities count the
// terminator).
int pyapp_key_text(uint32_t code, char* text, int text_capacity, char* suffix, int suffix_capacity);
// ALPHA <-> lower-case ALPHA and their locks; other states are left alone.
void pyapp_case_toggle(uint8_t shift_state);
// Inserts text, then suffix, at the edit cursor (capacity 255), leaving the
// cursor between them; characters that do not fit are refused.
int shell_insert_text(char* buf, int cursor, const char* text, const char* suffix);

// --- Screen -----------------------------------------------------------------
// Opens the shell, runs it with an optional script name (run as
// "from NAME import *"), restores the screen; returns the shell's result.
uint32_t pyapp_shell_screen(const char* script);
// The shell loop; returns 30002 (EXIT) or 30029 (QUIT).
uint32_t pyapp_shell(const char* script);
// Draws the visible history rows; returns how many were drawn.
int pyapp_shell_redraw();

// --- Pieces the screen files share ---------------------------------------------
// The input row number (H - T + 2).
int shell_input_row();
// T and R so that the input row is on screen.
void shell_scroll_to_input();
// The input row: ">>>" and the edit line.
void shell_draw_input_row();
// The columns a history row takes: its characters, and the prompt's three
// for an input record. Horizontal offsets count characters too.
uint32_t shell_record_width(const ShellRecord& r);
// The history row under the cursor from its horizontal offset, reversed.
void shell_draw_scrolled_row();
// The edit line as plain text on `row` (below the history when scrolled up).
void shell_draw_plain_input(int row);
// The scroll bar from H and T.
void shell_draw_scroll_bar();
// Runs the edit line.
void shell_run_line();
