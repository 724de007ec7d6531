// Shared ground of the matrix workers (determinant, inverse, echelon forms,
// linear systems): element access by index on list and matrix records, work
// blocks, the constants they compare with and the break poll.
//
// Records are CalcValues whose first 12 bytes are the list or matrix
// reference. A complex record keeps the imaginary parts in the second half
// of its block; an element is complex only when its real part carries the
// complex mark. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Typed operations run in real mode: no operation here takes a root.
constexpr int kMatMode = 0;
// The largest block the workers build (block sizes are 16-bit).
constexpr uint32_t kMatBlockLimit = 65535;

inline bool mat_is_cplx(const CalcValue* m) { return (m->b[0] & 0x80) && m->b[0] != 0xF0; }

// True when the operand's element block can be read whole: a main-memory
// block, or a work block recorded at least rows x cols elements long
// (doubled when complex).
bool mat_block_readable(const CalcValue* m);
// Element k as a 24-byte value (an unreadable block gives error 4).
void mat_get(const CalcValue* m, uint32_t k, CalcValue* out);
// Element k written: the real part (complex mark included), and in a complex
// block the imaginary part (zero for a real value).
void mat_put(const CalcValue* m, uint32_t k, const CalcValue* v);
// Exchanges elements k and l (both halves of a complex block).
void mat_swap_elems(const CalcValue* m, uint32_t k, uint32_t l);
// A new work block for rows x cols elements (doubled when cplx) described in
// m (kind 0x20 list or 0x30 matrix). False, m untouched, when it fails.
bool mat_new(CalcValue* m, uint8_t kind, uint32_t rows, uint32_t cols, bool cplx);
// Frees m's block when it is a work block (never a main-memory item) and
// clears the reference; an error value or a number is left alone.
void mat_release(CalcValue* m);
// The error code into bytes 0-1 of the record; the rest (rows, handle)
// stays so that the block can still be freed.
void mat_mark_error(CalcValue* m, uint16_t code);
// Frees the work block of a record this code allocated, even after
// mat_mark_error wrote an error into it; clears the reference.
void mat_free_block(CalcValue* m);
// The code of an error value, else 0.
inline uint16_t mat_error_code(const CalcValue* v) { return val_is_error(v->b) ? v->b[1] : 0; }
// A value holding only the error code.
CalcValue mat_error_value(uint16_t code);

// Small constants as values and the thresholds 1E-99 and 1E-10, built as
// 1 x 10^n.
CalcValue mat_small(int16_t n);
CalcValue mat_tiny(int16_t exponent);
// Real part of a value (complex mark cleared) as a stored real.
BcdReal mat_real_part(const CalcValue* v);
// RelCode comparison of real parts: 1 holds, 0 not, -1 cannot be made.
int mat_compare(const CalcValue* a, const CalcValue* b, uint16_t code);
// |v|, the modulus of a complex value.
CalcValue mat_modulus(const CalcValue& v);

// How a worker tells a zero formed by a sum of products. kExact: only a
// stored zero. kResidue: also a result no larger than what rounding may
// have left of a cancellation that is exact in the data: 1E-11 of the
// largest product for the closed-form determinants, the error bound it
// carries in the LU and in the reduction. The simultaneous equations
// decide singularity and rank with it, the inverse and Det from 3 x 3 on
// singularity, Ref and Rref their rank.
enum class MatZero : uint8_t { kExact, kResidue };
// *largest becomes the larger of itself and |term| (a modulus).
void mat_note_term(CalcValue* largest, const CalcValue& term);
// With kResidue, v becomes an exact zero when it is such a residue of
// largest; a comparison that cannot be made leaves v. True when flushed.
bool mat_flush_residue(MatZero test, CalcValue* v, const CalcValue& largest);
// Error bounds of a sum of products: *bound grows by 1E-13 of |term|, by
// |x| e, or by |x| ey + |y| ex for a product x y whose factors have the
// bounds ex, ey.
void mat_add_share(CalcValue* bound, const CalcValue& term);
void mat_add_times(CalcValue* bound, const CalcValue& x, const CalcValue& e);
void mat_add_product_bound(CalcValue* bound, const CalcValue& x, const CalcValue& ex, const CalcValue& y,
                           const CalcValue& ey);
// The bound of a quotient q = s / d whose s and d have the bounds bs and
// bd: (bs + |q| bd) / |d| plus a share of q.
CalcValue mat_quotient_bound(const CalcValue& q, const CalcValue& d, const CalcValue& bs, const CalcValue& bd);
// v becomes an exact zero when |v| does not exceed bound. True when flushed.
bool mat_flush_within(CalcValue* v, const CalcValue& bound);

// Rows scaled to the size of 1 by powers of ten, which change no digit: a
// pivot of largest modulus among such rows is the largest relative to its
// row, so that a row typed 1E6 times larger, or a row of millionths among
// rows of millions, is pivoted on as its row deserves.
// The power of ten (a value) that brings the modulus largest into 1 .. 10;
// 1 for a zero.
CalcValue mat_row_unit_power(const CalcValue& largest);
// Each row of the matrix m multiplied by the power that brings its largest
// modulus among columns 0 .. scale_cols - 1 to 1 .. 10 (a zero row stays),
// and entry i of a companion list given along with row i.
void mat_rows_to_unit_size(CalcValue* m, uint32_t scale_cols, CalcValue* companion);

// The long-loop poll: 1 when a break is requested. Tests may set the hook
// to inject a break at a chosen poll.
int mat_poll_break();
extern int (*g_mat_poll_hook)();
