// Every kernel entry, wrapped for the fuzz test.
#include "tests/bcd/bcd_fuzz_ops.h"

#include <cstdint>

static volatile int g_sink;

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
    {nullptr, nullptr},
};

const FuzzWorkOp bcd_fuzz_work_ops[] = {
    {"bcd_compare", [](BcdWork* a, BcdWork* b, int) { g_sink = bcd_compare(a, b); }},
    {"bcd_equal", [](BcdWork* a, BcdWork* b, int) { g_sink = bcd_equal(a, b); }},
    {"bcd_classify", [](BcdWork* a, BcdWork*, int) { g_sink = bcd_classify(a); }},
    {"bcd_signum", [](BcdWork* a, BcdWork*, int) { bcd_signum(a); }},
    {"bcd_unpack_pack", [](BcdWork* a, BcdWork* b, int) {
       BcdExt e;
       bcd_unpack(a, &e);
       bcd_round15(&e);
       bcd_pack(&e, b);
     }},
    {"bcd_from_int32", [](BcdWork* a, BcdWork*, int n) { bcd_from_int32(n * 99991, a); }},
    {nullptr, nullptr},
};
