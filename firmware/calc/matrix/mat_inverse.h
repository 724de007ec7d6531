// The inverse of a square matrix: closed forms for 1 x 1 to 3 x 3 (the
// 3 x 3 one through the adjugate and Det), from 4 x 4 on column by column
// from the LU decomposition. Every division builds fractions, so exact
// forms survive; results are tidied with the trailing-digit rounding.
// mat_inverse itself is declared with the commands (calc_commands.h).
//
// Each worker takes the source matrix (never changed), the result slot and
// whether the source is complex; it returns 1 with a new work matrix in the
// slot (the caller owns its block) or 0 with an error value there (3 for a
// singular matrix, 4 when a block cannot be had). No block is left on 0.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// Det of a 1 x 1 to 3 x 3 matrix by the closed formulas, the terms in a
// fixed order, each product left to right; *largest (where not null)
// receives the largest modulus among the products summed, *bound (where
// not null) the rounding they may leave (a share of each, mat_add_share).
CalcValue mat_det_closed(const CalcValue* m, uint32_t n, CalcValue* largest, CalcValue* bound);

int mat_inverse_1x1(const CalcValue* src, CalcValue* r, bool cplx);
int mat_inverse_2x2(const CalcValue* src, CalcValue* r, bool cplx);
int mat_inverse_3x3(const CalcValue* src, CalcValue* r, bool cplx);
// n >= 4 on blocks the caller allocated: result (n x n), work (n x n), perm
// (n entries), y and x (n entries). On 0 the error is in the result record.
int mat_inverse_lu_real(const CalcValue* src, CalcValue* result, CalcValue* work, CalcValue* perm, CalcValue* y,
                        CalcValue* x);
int mat_inverse_lu_cplx(const CalcValue* src, CalcValue* result, CalcValue* work, CalcValue* perm, CalcValue* y,
                        CalcValue* x);
