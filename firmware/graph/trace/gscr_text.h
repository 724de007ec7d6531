#pragma once
// Small text helpers of the graph screens that other applications use too.

// Removes the leading blanks of a terminated text in place.
void gscr_strip_leading_blanks(char* text);
