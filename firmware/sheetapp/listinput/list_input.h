#pragma once
// The list editor's input line and list commands: typing and storing of
// values, whole lists and sub names; DEL-ALL; the multi-list sort; element
// colours and the colour companion that the statistical graphs need.
// Firmware thread only.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

enum LeditInputAnswer : int {
  LEDIT_STORED = 0,
  LEDIT_QUIT = -1,
  LEDIT_EXIT = -2,  // also a read failure at the start, or a store failure after its box
  LEDIT_EMPTY = -6,
};
enum LeditInputMode : int { LEDIT_EDIT = 0, LEDIT_TYPE = 1 };

// The input line on list `list` at cursor row `row` (-1 SUB, 0 header, 1..999
// elements). Mode 1 starts with the typed code `key`, mode 0 edits the content.
int ledit_input_line(int mode, uint32_t key, int32_t list, int32_t row);
// ledit_input_line, then the cursor moves on as after a stored value; the
// cursor and top row of the editor's state change.
int ledit_input_cell(int mode, uint32_t key);

// DEL-ALL of one list: 0 deleted, -2 EXIT or F6, -1 QUIT.
int ledit_delete_all_dialog(int32_t list);

// One entry of a sort request: the list number and its list value.
struct LeditSortEntry {
  int32_t number;
  CalcValue list;
};
// SORTASC (32) or SORTDES (33): 0, or the cancel answer of a prompt.
int ledit_sort_dialog(uint32_t code);
// Asks for one list of a sort (the prompt begins with the entry's number,
// when it has one): 0 with the entry filled, or the prompt's cancel answer.
int ledit_ask_list_number(LeditSortEntry* entry);

// The colour of an element (or of every element on the header cell): the
// code for err_report, 0 for none.
int ledit_choose_colour(int32_t list, int32_t row);
// The list's colour companion made when missing (colour 0 throughout): 0,
// 4 (no room) or 22.
int ledit_ensure_companion(int32_t list);
