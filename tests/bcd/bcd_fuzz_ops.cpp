// Every kernel entry, wrapped for the fuzz test.
#include "tests/bcd/bcd_fuzz_ops.h"

#include <cstdint>

#include "firmware/number/kernel/bcd_state.h"

// Lists kernel operations in two tables of captureless lambdas, one for 16-byte records and one
// for 12-byte ones, so that one plain loop per table can drive calls whose signatures differ. The
// loop gives each operation fresh copies of two random records and a number n from -8 to 31, then
// classifies the first record; a result left in b is not classified. Returned values go to g_sink,
// which is volatile so that the compiler has to keep the store.
static volatile int g_sink;

// The loop stops at the null name, so new entries go above it. The _self rows pass one record as
// both operands, so the call reads and writes the same storage. n goes unchecked into the digit
// counts, which brings in zero, negative counts and counts above 16. n * 97 runs from -776 to
// 3007, well past exponent 999, and n & 3 stays within 0 to 3 for negative n too.
const FuzzExtOp bcd_fuzz_ext_ops[] = {
    {"bcd_add", [](BcdExt* a, BcdExt* b, int) { bcd_add(a, b); }},
    {"bcd_add_self", [](BcdExt* a, BcdExt*, int) { bcd_add(a, a); }},
    {"bcd_add_cancel", [](BcdExt* a, BcdExt* b, int) { bcd_add_cancel(a, b); }},
    {"bcd_sub", [](BcdExt* a, BcdExt* b, int) { bcd_sub(a, b); }},
    {"bcd_sub_cancel", [](BcdExt* a, BcdExt* b, int) { bcd_sub_cancel(a, b); }},
    {"bcd_mul", [](BcdExt* a, BcdExt* b, int) { bcd_mul(a, b); }},
    {"bcd_mul_self", [](BcdExt* a, BcdExt*, int) { bcd_mul(a, a); }},
    {"bcd_div", [](BcdExt* a, BcdExt* b, int) { bcd_div(a, b); }},
    {"bcd_round15", [](BcdExt* a, BcdExt*, int) { bcd_round15(a); }},
    {"bcd_compare_ext", [](BcdExt* a, BcdExt* b, int) { g_sink = bcd_compare_ext(a, b); }},
    {"bcd_classify_ext", [](BcdExt* a, BcdExt*, int) { g_sink = bcd_classify_ext(a); }},
    {"bcd_sign_ext", [](BcdExt* a, BcdExt*, int) { g_sink = bcd_sign_ext(a); }},
    {"bcd_exponent_of", [](BcdExt* a, BcdExt*, int) { g_sink = bcd_exponent_of(bcd_exp_ptr(a)); }},
    {"bcd_sqrt", [](BcdExt* a, BcdExt*, int) { bcd_sqrt(a); }},
    {"bcd_int", [](BcdExt* a, BcdExt*, int) { bcd_int(a); }},
    {"bcd_frac", [](BcdExt* a, BcdExt*, int) { bcd_frac(a); }},
    {"bcd_intg", [](BcdExt* a, BcdExt*, int) { bcd_intg(a); }},
    {"bcd_round_int", [](BcdExt* a, BcdExt*, int) { bcd_round_int(a); }},
    {"bcd_round_digits", [](BcdExt* a, BcdExt*, int n) { bcd_round_digits(a, n); }},
    {"bcd_round_up_digits", [](BcdExt* a, BcdExt*, int n) { bcd_round_up_digits(a, n); }},
    {"bcd_scale10_ext", [](BcdExt* a, BcdExt*, int n) { bcd_scale10_ext(a, static_cast<int16_t>(n * 97)); }},
    {"bcd_pow10", [](BcdExt* a, BcdExt*, int) { bcd_pow10(a); }},
    {"bcd_exp", [](BcdExt* a, BcdExt*, int) { bcd_exp(a); }},
    {"bcd_pow10_minus1", [](BcdExt* a, BcdExt*, int) { bcd_pow10_minus1(a); }},
    {"bcd_log10", [](BcdExt* a, BcdExt*, int) { bcd_log10(a); }},
    {"bcd_ln", [](BcdExt* a, BcdExt*, int) { bcd_ln(a); }},
    {"bcd_log10_1p", [](BcdExt* a, BcdExt*, int) { bcd_log10_1p(a); }},
    {"bcd_ln_1p", [](BcdExt* a, BcdExt*, int) { bcd_ln_1p(a); }},
    {"bcd_pow", [](BcdExt* a, BcdExt* b, int) { bcd_pow(a, b); }},
    {"bcd_exp_pair", [](BcdExt* a, BcdExt*, int n) {
       // n has no link to the value returned here, so bcd_exp_pair_negate gets a second argument
       // that need not fit the pair in a.
       g_sink = bcd_exp_pair(a);
       bcd_exp_pair_negate(a, n);
     }},
    {"bcd_series_term", [](BcdExt* a, BcdExt* b, int) {
       bcd_square_scratch(a);
       // The two calls swap the places of constant and random record, so both places see arbitrary
       // bytes. The second call works on whatever the first left in a.
       bcd_series_term(a, b, &bcd_const_10_9);
       bcd_series_term(a, &bcd_const_0_9, b);
     }},
    {"bcd_factorial_step", [](BcdExt* a, BcdExt* b, int) { g_sink = bcd_factorial_step(a, b); }},
    {"bcd_sin", [](BcdExt* a, BcdExt*, int n) { bcd_sin(a, n & 3); }},
    {"bcd_cos", [](BcdExt* a, BcdExt*, int n) { bcd_cos(a, n & 3); }},
    {"bcd_tan", [](BcdExt* a, BcdExt*, int n) { bcd_tan(a, n & 3); }},
    {"bcd_atan", [](BcdExt* a, BcdExt*, int) { bcd_atan(a); }},
    {"bcd_asin", [](BcdExt* a, BcdExt*, int) { bcd_asin(a); }},
    {"bcd_acos", [](BcdExt* a, BcdExt*, int) { bcd_acos(a); }},
    {"bcd_sinh", [](BcdExt* a, BcdExt*, int) { bcd_sinh(a); }},
    {"bcd_cosh", [](BcdExt* a, BcdExt*, int) { bcd_cosh(a); }},
    {"bcd_tanh", [](BcdExt* a, BcdExt*, int) { bcd_tanh(a); }},
    {"bcd_asinh", [](BcdExt* a, BcdExt*, int) { bcd_asinh(a); }},
    {"bcd_acosh", [](BcdExt* a, BcdExt*, int) { bcd_acosh(a); }},
    {"bcd_atanh", [](BcdExt* a, BcdExt*, int) { bcd_atanh(a); }},
    {"bcd_sinh_small", [](BcdExt* a, BcdExt*, int) { bcd_sinh_small(a); }},
    {"bcd_tanh_small", [](BcdExt* a, BcdExt*, int) { bcd_tanh_small(a); }},
    {"bcd_asinh_small", [](BcdExt* a, BcdExt*, int) { bcd_asinh_small(a); }},
    {"bcd_atanh_small", [](BcdExt* a, BcdExt*, int) { bcd_atanh_small(a); }},
    {"bcd_npr", [](BcdExt* a, BcdExt* b, int) { bcd_npr(a, b); }},
    {"bcd_ncr", [](BcdExt* a, BcdExt* b, int) { bcd_ncr(a, b); }},
    {"bcd_int_helpers", [](BcdExt* a, BcdExt* b, int) {
       g_sink = static_cast<int>(bcd_int_to_bin32(a) + bcd_int_to_bin16(a));
       int odd;
       // The whole exponent word goes in, sign part included, and with nibbles above 9 when the
       // record is random bytes.
       g_sink = static_cast<int>(bcd_exp_halve(bcd_exp_word(a), &odd));
       bcd_exp_to_integer(bcd_exp_word(a), b);
     }},
    {nullptr, nullptr},
};

// Ends at a null name like the table above. n * 1013 reaches 31 * 1013 = 31403, which still fits
// int16_t, so the cast keeps the value while the scale lies far outside the exponent range.
const FuzzWorkOp bcd_fuzz_work_ops[] = {
    {"bcd_compare", [](BcdWork* a, BcdWork* b, int) { g_sink = bcd_compare(a, b); }},
    {"bcd_equal", [](BcdWork* a, BcdWork* b, int) { g_sink = bcd_equal(a, b); }},
    {"bcd_classify", [](BcdWork* a, BcdWork*, int) { g_sink = bcd_classify(a); }},
    {"bcd_signum", [](BcdWork* a, BcdWork*, int) { bcd_signum(a); }},
    {"bcd_unpack_pack", [](BcdWork* a, BcdWork* b, int) {
       BcdExt e;
       bcd_unpack(a, &e);
       // Rounding has to come before bcd_pack, which drops the extra digits without rounding.
       bcd_round15(&e);
       bcd_pack(&e, b);
     }},
    {"bcd_from_int32", [](BcdWork* a, BcdWork*, int n) { bcd_from_int32(n * 99991, a); }},
    {"bcd_tidy", [](BcdWork* a, BcdWork*, int) { bcd_tidy(a); }},
    {"bcd_to_int", [](BcdWork* a, BcdWork*, int) {
       int32_t v;
       int16_t h;
       bcd_to_int32(a, &v);
       bcd_to_int16(a, &h);
       g_sink = v + h;
     }},
    {"bcd_exponent_value", [](BcdWork* a, BcdWork*, int) { bcd_exponent_value(a); }},
    {"bcd_scale10", [](BcdWork* a, BcdWork*, int n) { bcd_scale10(a, static_cast<int16_t>(n * 1013)); }},
    {nullptr, nullptr},
};
