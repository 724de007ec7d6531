// Row echelon forms: the row routines behind Ref and Rref (ordering,
// scaling to leading 1s, clearing above the leading 1s) and the forward
// elimination worker with its reshaping routines. mat_ref and mat_rref
// themselves are declared with the commands (calc_commands.h).
//
// Matrix records travel by value. A routine that reshapes builds a new work
// block and frees the blocks it consumes when they are work blocks (never a
// main-memory item). A returned error value means failure: every block the
// routine held is freed by then. Element (r, c) of an R x C matrix is at
// index r * C + c. Each "_cplx" twin works on complex matrices: it moves
// both halves and gives the complex kind. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// ---- zero tests and row exchanges ---------------------------------------------
// tolerance 0: exactly zero; else below 1E-10 in absolute value (a failed
// comparison counts as zero too). Real parts only.
int mat_elem_is_zero(int tolerance, const CalcValue* m, uint32_t row, uint32_t col);
// Both parts exactly zero.
int mat_elem_is_zero_cplx(const CalcValue* m, uint32_t row, uint32_t col);
// tolerance 0: as mat_elem_is_zero_cplx; else both parts below 1E-10.
int mat_elem_is_tiny_cplx(int tolerance, const CalcValue* m, uint32_t row, uint32_t col);
void mat_swap_rows(const CalcValue* m, uint32_t a, uint32_t b);
void mat_swap_rows_cplx(const CalcValue* m, uint32_t a, uint32_t b);

// ---- starting order, scaling and back substitution -------------------------------
// For each row t in turn, the row that leads leftmost (topmost among equals)
// among rows t.. is exchanged into row t.
CalcValue mat_rows_by_leading_column(CalcValue m);
CalcValue mat_rows_by_leading_column_cplx(CalcValue m);
// Real only: rows leading in the first used column of row 0 in decreasing
// order of magnitude there (equal magnitudes keep their order).
CalcValue mat_rows_by_magnitude(CalcValue m);
// Every row divided by its leading element, which becomes exactly 1; with
// the tolerance flag, leading elements below 1E-10 become exact zeros first.
// The complex one shrinks a block without complex quotients to a real one
// (error 4 when that fails).
CalcValue mat_rows_normalise(uint32_t rows, uint32_t cols, int tolerance, CalcValue m);
CalcValue mat_rows_normalise_cplx(uint32_t rows, uint32_t cols, int tolerance, CalcValue m);
// Clears the entries above every leading 1 (break: error 1).
CalcValue mat_rref_back(int cplx, CalcValue m);
CalcValue mat_rref_back_cplx(int cplx, CalcValue m);

// ---- the elimination worker and its reshaping routines -----------------------------
// Row echelon form of an R x C matrix whose rows are ordered and scaled to
// leading 1s; the input block is consumed. Polls before every element.
CalcValue mat_echelon(CalcValue m, uint32_t rows, uint32_t cols);
CalcValue mat_echelon_cplx(CalcValue m, uint32_t rows, uint32_t cols);
// 1 x C copy of row i (source kept).
CalcValue mat_row_copy(const CalcValue& m, uint32_t i);
CalcValue mat_row_copy_cplx(const CalcValue& m, uint32_t i);
// The rows of a followed by those of b; both consumed.
CalcValue mat_stack_rows(CalcValue a, CalcValue b);
CalcValue mat_stack_rows_cplx(CalcValue a, CalcValue b);
// Without the first row and column; consumed.
CalcValue mat_drop_first_row_column(CalcValue m);
CalcValue mat_drop_first_row_column_cplx(CalcValue m);
// A zero column in front; consumed.
CalcValue mat_prepend_zero_column(CalcValue m);
CalcValue mat_prepend_zero_column_cplx(CalcValue m);
// For a zero first column: echelon form of the rest behind a zero column.
CalcValue mat_echelon_zero_column(CalcValue m);
CalcValue mat_echelon_zero_column_cplx(CalcValue m);

// ---- the bounded reduction (simultaneous equations; the rank of Ref and Rref) ---------
// Rref of a matrix (src kept) by Gauss-Jordan elimination with the pivot of
// largest modulus, every element carried with an estimate of its rounding
// error and made an exact zero when it does not exceed it; the rank is told
// again by an elimination with complete pivoting, whose bounds stay near the
// size of the data: the rank and the reduced form are those of the exact
// matrix wherever 15 digits can tell. A row's size is its largest modulus
// in its first scale_cols columns (its coefficients: all for a plain
// matrix); each pivot is taken relative to its row's size, and among those
// within a tenth of the largest, from the row typed with the fewest digits,
// so that neither the scale a row is typed at, nor the order of the rows,
// nor a row that is the sum of others changes the form. Where the first
// rows columns are regular, the columns after them keep the values the
// reduction gives, nothing flushed.
// A new work block, or an error value (9, 4, 1 for a break, an element's).
// When the result is no error value, *forward (when given) receives a new
// work block of the same elimination's row echelon form before anything
// above its leading 1s was cleared, and *bounds (when given) one of the
// error bound of each element of the result (a real matrix); either is an
// error value when its block cannot be had.
CalcValue mat_rref_bounded(const CalcValue& src, uint32_t scale_cols, CalcValue* forward = nullptr,
                           CalcValue* bounds = nullptr);
