#pragma once
// The table the add-to-table trace builds: one element of a table matrix,
// and one whole row from the functions of the screen's table.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"

// The matrix code of the graph table "GRAPHTBL".
constexpr uint8_t kGraphTableMatrix = 35;

// Element (row, column), both from 1, of the matrix item of `code`: 0; the
// storage layer's code when the item is missing; 9 ("Dimension ERROR") for
// a place outside the matrix or a matrix shorter than its dimensions
// (nothing written).
int table_matrix_write(const BcdReal* value, uint8_t code, uint32_t row, uint32_t column);

// Row `row` of the screen's table matrix from the trace value (T or theta
// for parametric and r= traces, else x): the value in column 1, then per
// entry i of the screen's function table its values (with "Derivative" on
// its slopes too) in the columns that follow from i and the entry's kind:
// Y= i + 2 (2i + 2, 2i + 3), r= i + 2 (3i + 2 .. 3i + 4), parametric
// 2i + 2, 2i + 3 (5i + 2 .. 5i + 6). 0; or, after an evaluation, a slope
// or a write failed, its code with "GRAPHTBL" deleted and the graph-screen
// state items cleared. Undefined values and slopes are written as error values.
int trace_table_row_write(GraphScreen* screen, const BcdReal* value, uint32_t row);
