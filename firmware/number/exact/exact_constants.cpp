// The constant table of the exact-form routines. Entry 0 is also the zero
// tolerance of the decimal-to-fraction conversion.
#include "firmware/number/exact/exact_forms.h"

#define EXACT_SMALL(d) {{d, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10}}

const BcdWork num_exact_constants[8] = {
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    EXACT_SMALL(1), EXACT_SMALL(2), EXACT_SMALL(3), EXACT_SMALL(4), EXACT_SMALL(5), EXACT_SMALL(9),
    {{0x03, 0x14, 0x15, 0x92, 0x65, 0x35, 0x89, 0x80, 0, 0, 0x00, 0x10}},
};
