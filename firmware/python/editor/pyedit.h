#pragma once
// The script editor's text buffer: a fixed grid of 300 lines by 256 cells
// with a colour attribute per cell, loading and saving a script, and every
// editing step the editor screen drives (typing, new lines, deletes, cursor
// moves, selections, clipboard, templates, catalog insertion, search).
// Lines and columns are 1-based; column n is cell n. Firmware thread only.
#include <cstdint>
#include <vector>

#include "firmware/storage/fls/fls_replace.h"

constexpr int kPyeditLines = 300;
constexpr int kPyeditCells = 256;
constexpr int kPyeditLineMax = 255;  // characters a line; the end mark may sit in cell 256
constexpr int kPyeditViewColumns = 21;
constexpr int kPyeditViewLines = 7;

// Cell values besides characters.
constexpr uint16_t kPyeditEndMark = 0x0D0A;  // end of a line
constexpr uint16_t kPyeditEndText = 0xFFFF;  // after the last character of the last line
// Every other cell is a character: printable ASCII, or a calculator code of
// 0x80 and above (a two-byte character as lead byte * 256 + partner). The
// file holds the text in UTF-8. A file byte that is no part of a UTF-8
// character is kept as 0x0100 + byte: a blank to the text and its colours,
// drawn as a red mark (so that it is seen), saved as the original byte, so
// no byte of a PC-written file is lost.
constexpr uint16_t kPyeditKeptByte = 0x0100;
inline bool pyedit_is_kept_byte(uint16_t cell) {
  return cell >= kPyeditKeptByte + 0x80 && cell <= kPyeditKeptByte + 0xFF;
}
// A whole UTF-8 character the calculator has no code for (U+2026, U+4E2D,
// an emoji) is one cell of 0x0200-0x7EFF, which no calculator code uses
// (the end mark 0x0D0A left out): an index into the table of the text's
// distinct such characters. It is drawn as one grey mark, seen as a blank
// by the colouring, the search and the clipboard, and saved as its UTF-8
// bytes.
constexpr uint16_t kPyeditForeignFirst = 0x0200;
constexpr uint16_t kPyeditForeignLast = 0x7EFF;
constexpr int kPyeditForeignCapacity = kPyeditForeignLast - kPyeditForeignFirst;  // 0x0D0A is no index
inline bool pyedit_is_foreign(uint16_t cell) {
  return cell >= kPyeditForeignFirst && cell <= kPyeditForeignLast && cell != kPyeditEndMark;
}
// Bytes of one line as the file holds it: UTF-8 of up to 256 cells, "\r\n"
// and a terminator.
constexpr int kPyeditLineTextSize = kPyeditCells * 12 + 3;

struct PyeditLine {
  uint16_t cells[kPyeditCells];
  uint16_t attrs[kPyeditCells];
  int16_t length;  // characters before the end mark
};
struct PyeditBlock {
  PyeditLine lines[kPyeditLines];
};
static_assert(sizeof(PyeditBlock) == 307800, "the text block is 300 line records of 1026 bytes");

// Cursor, selection anchor and selection end (columns and lines, 1-based).
struct PyeditCursor {
  int32_t column, line;
  int32_t anchor_column, anchor_line;
  int32_t end_column, end_line;
};
// First shown column and top shown line.
struct PyeditView {
  int32_t first_column, top_line;
};

// The editor's working state: cursor, view, the line count (at least 1) and
// the widest line (for the title icons).
struct PyeditState {
  PyeditCursor cursor;
  PyeditView view;
  int32_t line_count;
  int32_t widest;
};

// Globals shared with the kernel and the exit hook.
struct PyeditGlobals {
  char* name;           // the list loop's name buffer
  PyeditBlock* block;   // the text block, or null while the editor is closed
  int32_t modified;     // 1 after a change not yet saved
};
extern PyeditGlobals g_pyedit;

// --- Block ------------------------------------------------------------------
inline PyeditLine& pyedit_line(int line) { return g_pyedit.block->lines[line - 1]; }
// The cell a calculator character becomes: printable ASCII and codes of
// 0x80 and above themselves, every other code (a control code, a lone lead
// byte) a blank.
uint16_t pyedit_cell_of_code(unsigned code);
// The character of a CalcString at text[*i] (length bytes; a lead byte
// takes its partner); *i moves past it.
unsigned pyedit_next_code(const char* text, int length, int* i);
// The character a cell shows and is coloured as (kept bytes and the
// characters without a code are blanks).
uint16_t pyedit_shown_char(uint16_t cell);
// The table of characters without a code: emptied with the text; the cell
// of a character (0 when the table is full); the character of a cell.
void pyedit_foreign_reset();
uint16_t pyedit_foreign_cell(char32_t cp);
char32_t pyedit_foreign_char(uint16_t cell);
// How many characters the table holds, and forgetting those taken since it
// held `count` (a refused paste gives back the places it took).
int pyedit_foreign_count();
void pyedit_foreign_drop_from(int count);
// The calculator text of a cell's character (what the screen, the search
// and the clipboard see) into out, without a terminator: 1 or 2 bytes.
int pyedit_cell_calc_text(uint16_t cell, char* out);
// Cursor and view to line 1 column 1, search text emptied, the block zeroed
// and the first cell of every line set to the end of text.
void pyedit_clear(PyeditState& st, char* search_text);
// Characters, attributes and lengths of `line` and every line behind it to 0.
void pyedit_clear_from_line(int line);
// Copies a line from `first_cell` into the file's text, UTF-8 (at most
// kPyeditLineTextSize bytes with the terminator): 1 when it ended with an
// end mark ("\r\n" appended), 2 at the end of text, 0 at a cleared cell or
// the 256th cell.
int pyedit_line_text(char* out, int line, int first_cell);
int pyedit_line_length(int line);
// Stores every line's length, clears the lengths behind; returns the widest.
int pyedit_line_lengths(PyeditBlock* block, int line_count);
int pyedit_line_count(PyeditBlock* block);
// After a change: modified flag, colours, widest line.
void pyedit_text_changed(PyeditState& st);

// --- Load and save -----------------------------------------------------------
// Fills the block from a byte source of UTF-8 text (next() answers a byte
// or -1 at the end; the opening byte-order mark is the file layer's to skip,
// any other is a character of the text): 1 when it
// fitted, 0 when a line or the line count overflowed.
int pyedit_fill(int (*next)(void* ctx), void* ctx, int* line_count, int* widest);
// The load core: 1 loaded; 0 the script does not open; -50 it does not fit.
int pyedit_load_core(const char* name, int* line_count, int* widest);
// The load with its error box: 1 when the script was read, else 0.
int pyedit_load(const char* name, int* line_count, int* widest);
// The save core: 0 saved, else the error code (42 full, 4 in Examination
// Mode, 45 refused, 96 a device error). 97: saved, but the folder could not
// be synced. The old script stays as it was for every other result.
int pyedit_save_core(const char* name, PyeditBlock* block);
// The save with its error box: 30004 (also after the box of 97), or 30002
// (leave 0) / 30015 (leave 1).
uint32_t pyedit_save(int leave, const char* name, PyeditBlock* block);
// Nonzero when the script store has room for the text.
int pyedit_space_check(const char* name, PyeditBlock* block);
// Bytes the text takes when saved (CR LF after every line but the last).
uint32_t pyedit_saved_size(PyeditBlock* block);

// --- Editing -----------------------------------------------------------------
// Opens up to n cells at (line, cell) while the end mark stays within cell
// 256; returns how many were opened.
int pyedit_make_room(int line, int cell, int n);
// Types text then suffix (CalcStrings of `length` and `suffix_length`
// bytes, one cell a character) at the cursor (insert or overwrite by the
// setting); the cursor passes the text only. 1 when anything was written.
int pyedit_insert_text(PyeditState& st, const char* text, int length, const char* suffix, int suffix_length);
// A key code through the shell's key texts.
int pyedit_insert_code(PyeditState& st, uint32_t code);
int pyedit_indent_width(int indent, int line, int column);
// Splits the line at the cursor; 1 when split, 0 when refused.
int pyedit_new_line(PyeditState& st, int indent);
// Deletes before the cursor (joins at column 1 when the result fits).
void pyedit_delete_back(PyeditState& st);
// Moves for the arrows (and clip-mode arrows); 1 when the cursor moved.
int pyedit_cursor_key(PyeditState& st, uint32_t key);
// Brings the view round the cursor.
void pyedit_view_follow(PyeditState& st);

// --- Selections and clipboard ---------------------------------------------------
// 1 when the anchor lies behind the selection end; start and end in text order.
int pyedit_selection_order(const PyeditCursor& c, int* start_col, int* start_line, int* end_col, int* end_line);
void pyedit_selection_normalise(PyeditCursor& c);
// The copy core: 0 stored, 4 when the heap or the clipboard refused it.
int pyedit_copy_selection_core(const PyeditCursor& c);
// The copy with its error box: 1 stored, 0 failed.
int pyedit_copy_selection(const PyeditCursor& c);
void pyedit_delete_selection(PyeditState& st);
// Pastes the clipboard at the cursor, whole or not at all: 1 when it went
// in, 0 when a resulting line would pass 255 cells, the text 300 lines or
// the table of characters without a code its size (nothing changed), -1
// without clipboard.
int pyedit_paste(PyeditState& st);
// The cells of the editor's last COPY or CUT (end marks between lines),
// kept once the clipboard holds their text; characters without a code keep
// their own character, whatever the table of them holds later.
void pyedit_clip_keep(const uint16_t* cells, int count);
// What a PASTE of the clipboard's text (`length` bytes of `text`) gets of
// the kept cells.
enum class PyeditKept {
  kNone,   // another store came since (or none was kept): paste the text
  kCells,  // the kept cells, in *cells
  kFull,   // theirs, but the table has no room for their characters
};
PyeditKept pyedit_clip_kept(const char* text, uint32_t length, std::vector<uint16_t>* cells);

// --- Templates, catalog, search --------------------------------------------------
struct PyeditTemplate {
  int32_t lines_needed;
  const char* before;  // "\r" new line, "\b" delete
  const char* after;
};
constexpr int kPyeditTemplates = 6;
extern const PyeditTemplate kPyeditTemplateTable[kPyeditTemplates];  // codes 10..15 in order
// 1 when typed, 0 when the line or the line count has no room.
int pyedit_insert_template(PyeditState& st, const PyeditTemplate& tpl);
int pyedit_insert_catalog(PyeditState& st, const char* text, const char* suffix);
// Case-sensitive search from line 1 or from the cursor; 1 and cursor and view
// moved when found.
int pyedit_search(PyeditState& st, const char* text, int from_cursor);
