// One table of operation codes and one of function codes, each row naming
// the worker of every entry that handles the code.
#include "firmware/number/stored/stored_codes.h"

#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_trig.h"
#include "firmware/number/work/num_work.h"

namespace {

// One operation code with its worker for num_binop and for num_binop_plain. A worker leaves its
// result in the first operand, which the entry then stores.
struct BinaryRow {
  uint16_t code;
  // The exact worker gets operands loaded with their exact forms kept, the plain one gets
  // decimals; swapping the two would hand a plain worker forms it is not given now.
  NumBinaryWorker exact, plain;
};

// Codes have gaps, so rows are found by code and not by position, and their order is free. A
// nullptr refuses the code for that entry: 32 and 65 work in num_binop but give an error in
// num_binop_plain. num_compare does not use rows 5 to 10; it has its own switch, so a change here
// does not reach it.
constexpr BinaryRow kBinary[] = {
    {0, num_exact_add, num_work_add_val},
    {1, num_exact_sub, num_work_sub_val},
    {2, num_exact_mul, num_work_mul_val},
    {3, num_exact_div, num_work_div_val},
    {4, num_exact_pow, num_work_pow_shortcut},
    {5, num_exact_rel_eq, num_work_rel_eq},
    {6, num_exact_rel_ne, num_work_rel_ne},
    {7, num_exact_rel_lt, num_work_rel_lt},
    {8, num_exact_rel_gt, num_work_rel_gt},
    {9, num_exact_rel_le, num_work_rel_le},
    {10, num_exact_rel_ge, num_work_rel_ge},
    {32, num_exact_div_frac, nullptr},
    {36, num_exact_npr, num_work_npr},
    {37, num_exact_ncr, num_work_ncr},
    {41, num_exact_and, num_work_and},
    {42, num_exact_or, num_work_or},
    {45, num_exact_rmdr, num_work_rmdr},
    {48, num_exact_add_alt, num_work_add_alt},
    {49, num_exact_sub_alt, num_work_sub_alt},
    {65, num_exact_pow_negative, nullptr},
    {68, num_exact_xor, num_work_xor},
    {70, num_exact_int_div, num_work_int_div},
};

// Codes 17-19 are computed plain; with exact results on, the result is then
// handed to the exact-value recognisers.
uint16_t angle_tan(BcdWork* x, uint16_t unit) {
  uint16_t code = num_work_tan(x, unit);
  // The recogniser runs just on a successful result, so an error from the plain worker is left as
  // it is.
  if (code == 0 && exact_results_on()) code = num_exact_tan_value(x);
  return code;
}
// The plain worker is a template argument, so each instance has the NumAngleWorker signature and
// fits the table. Here the recogniser also needs the unit, because the result is itself an angle.
template <uint16_t (*Plain)(BcdWork*, uint16_t)>
uint16_t angle_inverse(BcdWork* x, uint16_t unit) {
  uint16_t code = Plain(x, unit);
  if (code == 0 && exact_results_on()) code = num_exact_pi_recognize_angle(x, unit);
  return code;
}

// Binds the second argument so that the function fits NumUnaryWorker.
uint16_t exact_to_fraction(BcdWork* x) { return num_exact_to_fraction(x, &num_exact_constants[kExact0]); }

// One function code with a worker for each of num_func, num_func_exact and num_func_angle. The
// angle worker stands apart because it takes the unit as well.
struct FuncRow {
  uint16_t code;
  NumUnaryWorker plain, exact;
  NumAngleWorker angle;
};

// A code can serve more than one entry: 11, 27, 44 and 50 have both a plain and an exact worker.
// Codes with an angle worker have no other, so calling num_func with 15 gives an error. No code
// appears in both this table and kBinary.
constexpr FuncRow kFunc[] = {
    {11, num_work_sqrt, num_exact_sqrt, nullptr},
    {12, num_work_exp, nullptr, nullptr},
    {13, num_work_ln, nullptr, nullptr},
    {14, num_work_log, nullptr, nullptr},
    {15, nullptr, nullptr, num_exact_sin},
    {16, nullptr, nullptr, num_exact_cos},
    {17, nullptr, nullptr, angle_tan},
    {18, nullptr, nullptr, angle_inverse<num_work_asin>},
    {19, nullptr, nullptr, angle_inverse<num_work_acos>},
    {20, nullptr, nullptr, num_exact_atan},
    {21, num_work_sinh, nullptr, nullptr},
    {22, num_work_cosh, nullptr, nullptr},
    {23, num_work_tanh, nullptr, nullptr},
    {24, num_work_asinh, nullptr, nullptr},
    {25, num_work_acosh, nullptr, nullptr},
    {26, num_work_atanh, nullptr, nullptr},
    {27, num_work_abs, num_work_abs_exact, nullptr},
    {28, num_work_signum, nullptr, nullptr},
    {29, num_work_intg, nullptr, nullptr},
    {30, num_work_int, nullptr, nullptr},
    {31, num_work_frac, nullptr, nullptr},
    {33, num_work_pow10, nullptr, nullptr},
    {34, num_work_round_int, nullptr, nullptr},
    {35, num_work_factorial, nullptr, nullptr},
    {38, nullptr, nullptr, num_exact_from_deg},
    {39, nullptr, nullptr, num_exact_from_rad},
    {40, nullptr, nullptr, num_exact_from_grad},
    {43, num_work_not, nullptr, nullptr},
    {44, num_work_trim_digits, num_exact_tidy, nullptr},
    {46, num_work_ln1p, nullptr, nullptr},
    {47, num_work_log1p, nullptr, nullptr},
    {50, num_work_negate, num_work_negate_exact, nullptr},
    {51, nullptr, num_work_to_plain, nullptr},
    {63, nullptr, exact_to_fraction, nullptr},
    {64, num_work_pow10m1, nullptr, nullptr},
    {69, nullptr, num_exact_to_plain_sp, nullptr},
};

// A linear search; the returned pointer stays valid because the table is static.
const BinaryRow* binary_row(uint16_t code) {
  for (const BinaryRow& r : kBinary)
    if (r.code == code) return &r;
  return nullptr;
}
const FuncRow* func_row(uint16_t code) {
  for (const FuncRow& r : kFunc)
    if (r.code == code) return &r;
  return nullptr;
}

// The worker of one entry in a row, or nullptr without a row.
template <typename Row, typename Worker>
Worker pick(const Row* row, Worker Row::*entry) {
  // A missing row and an empty column give the same nullptr: for num_func_worker, code 2 has no
  // row, while code 15 has one with no plain worker.
  return row ? row->*entry : nullptr;
}

}  // namespace

NumBinaryWorker num_binop_worker(uint16_t code) { return pick(binary_row(code), &BinaryRow::exact); }
NumBinaryWorker num_binop_plain_worker(uint16_t code) { return pick(binary_row(code), &BinaryRow::plain); }
NumUnaryWorker num_func_worker(uint16_t code) { return pick(func_row(code), &FuncRow::plain); }
// There is no fallback between columns: code 12 gives nullptr here although it has a plain worker,
// so the caller must choose the right entry.
NumUnaryWorker num_func_exact_worker(uint16_t code) { return pick(func_row(code), &FuncRow::exact); }
NumAngleWorker num_func_angle_worker(uint16_t code) { return pick(func_row(code), &FuncRow::angle); }
