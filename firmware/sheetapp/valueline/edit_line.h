#pragma once
// A one-line value editor of the table screens: a token buffer drawn at a
// pixel row over a range of text columns, scrolling sideways, with the
// edit keys of the input layer, and its evaluation into one value.
#include <cstdint>

#include "firmware/input/shown_value.h"
#include "firmware/number/value/calc_value.h"

constexpr int kEditLineMost = 255;

struct TableEditLine {
  char buf[kEditLineMost + 1];
  int capacity;  // at most kEditLineMost
  int cursor, scroll;
  int y, first_column, last_column;
  ShownValue shown;  // the value the line was filled from
};

// An empty line of `capacity` bytes at work-area row y, columns first..last.
void table_line_start(TableEditLine* line, int capacity, int y, int first_column, int last_column);
// The line holds the value's expression text (cut at the capacity); while
// that text stands unchanged, evaluating the line gives back the value. A
// stored element is given as it is kept, its surd and pi forms included
// (read under ExactFormScope(true)): the text shows them as decimals.
void table_line_set_value(TableEditLine* line, const CalcValue* value);
void table_line_draw(TableEditLine* line);
void table_line_put(TableEditLine* line, uint32_t code);
// AC/ON, LEFT, RIGHT, DEL, PASTE and the clip moves: true when the key was
// one of them (and handled).
bool table_line_edit_key(TableEditLine* line, uint32_t code);
// Draws the line and reads one key: a character, X,T's token and the edit
// keys go into the line, and with `units` (outside the examination mode) a
// unit key converts; 0 then, else the control code for the caller.
uint32_t table_line_key(TableEditLine* line, bool units);
// Evaluates the line as one value (evaluation kind 2, 4 for a whole list)
// with the exact-form setting of typed input: true with the value, or
// false after the error's box with the cursor put at the error. A line
// that still shows the text of table_line_set_value gives that value
// itself, byte for byte.
enum TableEvalKind : int { TABLE_EVAL_ELEMENT = 2, TABLE_EVAL_LIST = 4 };
bool table_line_evaluate(TableEditLine* line, CalcValue* value, int kind = TABLE_EVAL_ELEMENT);
