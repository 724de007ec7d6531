// Crout's LU decomposition with partial pivoting, in place on a work copy of
// a square matrix (real or complex). Afterwards L (with its diagonal) lies
// on and below the diagonal and U (unit diagonal, not stored) above it, and
// P.A = L.U with P's exchanges applied to the permutation record as well.
//
// Both routines answer 1 done, 2 singular (error 3 in bytes 0-1 of the
// matrix record), 0 failure (the error in bytes 0-1 of the matrix record:
// 3 for a comparison that cannot be made, 1 for a break, or an error
// value). Rows and handle of the record stay, so the caller can free it.
// Neither allocates.
#pragma once
#include <cstdint>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/value/calc_value.h"

// Chooses the pivot of column k among rows k..n-1 by modulus (strictly
// greater wins, so ties keep the upper row) and exchanges it into row k;
// each exchange adds 1 to *swaps and exchanges the same two entries of the
// permutation record.
// A companion n x n record given has its rows exchanged along.
int mat_pivot_column(CalcValue* perm, int32_t* swaps, CalcValue* m, uint32_t k, const CalcValue* companion = nullptr);
// The decomposition; the caller has pivoted column 0 first. With
// MatZero::kResidue an element of L or the last element that does not
// exceed the estimate of its rounding error (kept in a block of its own:
// error 4 when it cannot be had) is a zero, so that a singular matrix is
// found as one.
int mat_lu_decompose(CalcValue* m, CalcValue* perm, int32_t* swaps, MatZero test = MatZero::kExact);
// Solves L.y = c forward (fraction-building divisions by L's diagonal) and
// U.x = y backward (U has a unit diagonal), each x(i) tidied with the
// trailing-digit rounding when it is formed. c, y and x are n-entry lists;
// errors travel in the elements.
void mat_lu_substitute(const CalcValue* lu, const CalcValue* c, CalcValue* y, CalcValue* x);
