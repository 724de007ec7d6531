#pragma once
// What the letter operands ask of the Spreadsheet: the value of a cell of
// the open sheet (sheet_cell_value: 1 a value; 0 an error value, 32 for a
// string cell, or an empty cell, which reads as 0).
#include "firmware/sheet/formula/sheet_formula.h"
