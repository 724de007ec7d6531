// Square linear systems A.x = b (n equations, n unknowns, real or complex):
// the solver behind the Equation application's simultaneous equations and
// the regressions. Closed-form inverses up to 3 x 3, the LU decomposition
// from 4 x 4 on; a singular system is classified with the reduced row
// echelon form of [A | b]. A is n x n, b and x are n x 1; x is the caller's
// 24-byte slot and receives a new work block it then owns. Operands are
// never consumed. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/number/value/calc_value.h"

// 0 with the solution in x; 3, 4, 9, 1, 18 ("No Solution"), 70
// ("Infinitely Many Solutions") or an element's error code. For 18, 70 and
// a singular 3 found by the classification, x holds Rref [A | b].
uint16_t mat_solve(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x);
// mat_solve with the zero tests of the determinant (up to 3 x 3), the LU
// and the classification chosen: MatZero::kResidue for the Equation
// application, where a singular system of 15-digit data must be found as
// one; mat_solve (the regressions) tests exact zeros.
uint16_t mat_solve_with(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x, MatZero test);
// The Equation application's solution x of A.x = b refined, whatever n:
// the closed-form inverse and the LU keep x right relative to its largest
// element, but a small one beside large ones (x + y = 1000000 with
// y = 0.01, rows of millions, millionths and money in billions) may be off
// in a shown digit. Each pass solves A.d = b - A.x, the residual formed
// without loss, and adds d until no shown digit moves. A and b are the
// system as typed (complex constants too, never the turned equations whose
// rounding would show as a false imaginary part). 0; 1 (a break) or 4
// (memory) with x released to 0; any other failure of a pass leaves x.
uint16_t mat_refine(uint32_t n, const CalcValue* a, const CalcValue* b, CalcValue* x);
// mat_solve with a failure as an error value in x (a block left in x is
// freed first): 1 success, 0 failure.
int mat_solve_checked(const CalcValue* a, uint32_t n, const CalcValue* b, CalcValue* x);
// n >= 4 on blocks the caller allocated: x (n x 1 of A's kind), the work
// copy of A, the constants copy that travels with the row exchanges, and
// the vectors y and x. 1 success, 0 with the error in x's record.
int mat_solve_lu_real(const CalcValue* a, const CalcValue* b, CalcValue* x, CalcValue* work, CalcValue* consts,
                      CalcValue* fwd, CalcValue* back, MatZero test = MatZero::kExact);
int mat_solve_lu_cplx(const CalcValue* a, const CalcValue* b, CalcValue* x, CalcValue* work, CalcValue* consts,
                      CalcValue* fwd, CalcValue* back, MatZero test = MatZero::kExact);
// Classifies a singular system: 18, 70, 3, 4 or the echelon error's code;
// x receives Rref [A | b] when it was computed.
uint16_t eq_singular_analysis(const CalcValue* a, uint32_t n, const CalcValue* b, CalcValue* x,
                              MatZero test = MatZero::kExact);
// Makes complex constants real by rotating their equations: each equation
// j with a complex constant c is multiplied by conj(c) / |c|, so b(j) = |c|
// and A may become complex. Both blocks must be work blocks; they are
// resized in place (A grows to complex size, shrinks back when no element
// stays complex; b ends real). A failed resize leaves error 4 in both.
void eq_make_constants_real(uint32_t n, CalcValue* a, CalcValue* b);
// The Equation application's solver on the matrix items: coefficients from
// "SIMLCOEF" (n x (n + 1)), the result into "SIMLRSLT" (the solution, or
// Rref [A | b] for a singular system). Returns the code of mat_solve (1 for
// a break, 4 when an item cannot be read or written); *count receives the
// column count of the stored result. Sets SETUP byte 98 (exact results)
// from byte 83 and leaves it so for the application.
uint16_t eq_simul_solve(uint32_t n, int32_t* count);
