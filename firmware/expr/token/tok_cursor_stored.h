#pragma once
// A cursor over a token string that may lie in a main-memory item: the
// readers that are handed a text without its size (a graph function, a
// recursion formula, a cell formula, a program line) stop at the end of
// the item that holds it, so a string damaged at its end (a lead byte
// before its one terminator) never reads the next item.
#include "firmware/expr/token/token.h"

// Inside an item: up to the item's end. Elsewhere in the calculator RAM:
// up to the RAM's end. Outside it, a buffer the system built itself: up to
// its terminator (tok_cursor_own).
TokCursor tok_cursor_stored(const void* text);
// The length of such a text: two-byte tokens whole (Xmin's second byte 0 is
// no end), never past the item or RAM that holds it.
size_t tok_stored_length(const void* text);
