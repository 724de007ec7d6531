#pragma once
// The program editor: edits the selected program of the window in place,
// every key changing the item at once, until EXIT or QUIT.
#include <cstdint>
#include <string>

#include "firmware/python/exam_list/pylist.h"

void pyapp_program_editor(uint32_t start, PyListWindow* w);

// Base-mode programs take a restricted key set: 0 drops the code, else the
// code to put (the hex digits B-F come from log, ln, sin, cos, tan).
uint32_t pedit_base_filter(uint32_t code);

// The editor's state while it runs.
struct PeditState {
  char name[9];
  bool base;
  uint32_t cursor;  // byte offset of the token under the cursor
  int top;          // the display line in row 1 (0-based)
  std::string text;
  bool selecting;
  uint32_t anchor;
  bool memory_error;
  bool pasting;
  PyListEntry* entry;  // the list's entry, whose size follows the item's (none in tests)
};
extern PeditState g_pedit;

// The editing steps (also driven by tests): 0, or -1 after a memory error.
int pedit_put_code(PeditState& e, uint32_t code);
// Removes one token (before the cursor when inserting or at the end).
int pedit_delete(PeditState& e);
void pedit_cursor_keys(PeditState& e, uint32_t key);
// The selection: clip arrows extend it; copy, cut and the end.
void pedit_extend_selection(PeditState& e, uint32_t key);
// UP, LEFT, RIGHT or DOWN: during a selection (or with `select`, which
// starts one at the cursor) it moves the selection's end as the clip arrow
// does, so a selection lasts until a copy, a cut, a code or DEL; else, and
// always in base mode, it moves the cursor.
void pedit_arrow(PeditState& e, uint32_t key, bool select = false);
int pedit_copy_selection(PeditState& e);
void pedit_delete_selection(PeditState& e);
void pedit_end_selection(PeditState& e);
// Puts `n` bytes one by one (a 0 byte as a blank); stops at a memory error.
void pedit_paste(PeditState& e, const char* source, uint32_t n);
// The search screen and the found state: the key that left them.
uint32_t pedit_search(PeditState& e, PyListWindow* w);
// Steps the cursor right token by token to `target` (BOTTOM, a match),
// polling the break key at each step. A break shows its box and puts the
// cursor and the top line back: false.
bool pedit_walk_to(PeditState& e, uint32_t target);
// The colour-command panel: 5 (colour list) or 3 (paint list) with the
// token in `token`, or 1 when nothing was chosen; the panel of item 1 or 2.
int pedit_colour_command(uint32_t* token);
void pedit_draw_colour_choice(int item);
// The token of a colour list's answer (0 for none).
uint32_t pedit_colour_token(int answer);
// Picks a picture file; its quoted name goes into the paste buffer (and,
// with `insert`, into the program). 1 when a file was chosen.
int pedit_insert_picture_name(PeditState& e, int insert);
// Draws the header, the six lines with their colours and the scroll bar.
void pedit_print_lines(PeditState& e);
// Paper over the cell of the cursor, the flashing cursor off (a paste that
// is broken off leaves no half-drawn cell behind the box).
void pedit_blank_cursor_cell(const PeditState& e);
