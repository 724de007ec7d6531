#pragma once
// The line both entries edit: its buffer, cursor and scroll, the row it
// sits on, and the keys they handle alike.
#include <cstdint>

#include "firmware/sheetapp/condentry/cond_entry.h"

struct CondEntryLine {
  char buf[kCondEntryBuffer];
  int cursor;
  int scroll;
  int row;
  int32_t label;
};

// Clears the row and prints its label and the ":" at column 7.
void cond_entry_begin(CondEntryLine* line, int row, int32_t label, const char* text);
void cond_entry_draw(CondEntryLine* line);
// A character or token code at the cursor (nothing when it does not fit).
void cond_entry_put(CondEntryLine* line, uint32_t code);
// X,θ,T and the cursor and clip keys; false for any other key.
bool cond_entry_edit_key(CondEntryLine* line, uint32_t code);
// Whole characters of `text` into the 256-byte `out`, at most 255 bytes.
void cond_entry_copy(char* out, const char* text);
