#pragma once
// The texts of spreadsheet cell references and ranges that the graph and
// calculation settings show: a cell such as A1, a range such as A1:B5, or
// "None". A reference is {i16 column 1-26, i16 row 1-999}, unset when
// either word is 0; texts need room for 16 bytes.
#include <cstdint>

#include "firmware/storage/cellref/sheet_cell_ref.h"
#include "registry/message_ids.h"

// The column letter ('@' + the column word's low byte) and the row: 1, or
// 0 with an empty text for an unset reference.
int sgraph_cell_ref_text(const SheetCellRef& ref, char* out);
// "A1:B5" when both are set; else "1" (selector 0, a frequency that
// defaults to 1) or "None". 1, or 0 when a reference cannot be written.
int sgraph_cell_range_text(const SheetCellRef& first, const SheetCellRef& last, int selector, char* out);
// The range text when both are set; else an empty text and *message 1400
// for the caller to print (*message 0 otherwise).
void sgraph_cell_range_text_or_msg(int32_t* message, char* out, const SheetCellRef& first, const SheetCellRef& last);
