#pragma once
// Syntax colouring of the editor's text block: one scan over the whole text
// gives every character cell an attribute, recomputed after each change.
// Attributes: 0 plain, 1 comment, 2 string, 3 number, 4 operator, 5 keyword
// or built-in name, 6 triple-quoted string in double quotes, 7 class name,
// 9 function name, 10 malformed number (8 is never given).
#include <cstdint>

#include "firmware/python/editor/pyedit.h"

enum PyeditAttr : uint16_t {
  PYEDIT_ATTR_PLAIN = 0, PYEDIT_ATTR_COMMENT = 1, PYEDIT_ATTR_STRING = 2, PYEDIT_ATTR_NUMBER = 3,
  PYEDIT_ATTR_OPERATOR = 4, PYEDIT_ATTR_KEYWORD = 5, PYEDIT_ATTR_LONG_STRING = 6, PYEDIT_ATTR_CLASS = 7,
  PYEDIT_ATTR_FUNCTION = 9, PYEDIT_ATTR_MALFORMED = 10,
};

// A match routine: takes the word at (column, line) of `length` cells and
// leaves the column on the last cell it coloured (nonzero), or declines (0).
using PyeditColourMatch = int (*)(PyeditBlock* block, int& column, int& line, int length);

struct PyeditWord {
  uint16_t word[20];
  PyeditColourMatch match;
  int16_t length;  // 0 ends a bucket
};

constexpr int kPyeditBuckets = 64;
// The bucket of a word's first character, or -1 for characters that start no word.
int pyedit_colour_bucket(uint16_t ch);
// The records of a bucket, ended by a record of length 0.
const PyeditWord* pyedit_colour_bucket_records(int bucket);
// The prefixed openers of "b", "r" or "u" (any case), ended by length 0; null otherwise.
const PyeditWord* pyedit_colour_prefixed_list(uint16_t ch);
// Records in all buckets with this match routine.
int pyedit_colour_count(PyeditColourMatch match);

void pyedit_colour_text(PyeditBlock* block);

int pyedit_colour_keyword(PyeditBlock* block, int& column, int& line, int length);
int pyedit_colour_definition(PyeditBlock* block, int& column, int& line, int length);
int pyedit_colour_string(PyeditBlock* block, int& column, int& line, int length);
int pyedit_colour_long_string(PyeditBlock* block, int& column, int& line, int length);
// From the first digit (or the "." before it); returns the first cell not taken.
int pyedit_colour_number(PyeditBlock* block, int column, int line);
// The rest of the line as a comment.
void pyedit_colour_comment(PyeditBlock* block, int column, int line);
// Colours up to the next separator; returns the last cell coloured.
int pyedit_colour_word(PyeditBlock* block, int column, int line, uint16_t attr);
// Cells first..last of a line; answers 0 for attribute 10 (the token is
// malformed), else 1.
int pyedit_colour_fill(PyeditBlock* block, int line, int first, int last, uint16_t attr);
// A backslash continuing a def or class line: 1 (line and column moved to the
// next line's start) when only blanks follow it, else 0.
int pyedit_colour_continuation(PyeditBlock* block, int& column, int& line);
// A name that is a prefixed string opener: coloured as that string (nonzero).
int pyedit_colour_prefixed_string(PyeditBlock* block, int& column, int& line);

// Cell helpers of the colour routines.
uint16_t pyedit_colour_char(PyeditBlock* block, int column, int line);
bool pyedit_colour_is_separator(uint16_t ch);
bool pyedit_colour_is_name_char(uint16_t ch);
