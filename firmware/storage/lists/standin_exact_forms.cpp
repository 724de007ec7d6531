// Stand-in for the number library's exact-form conversion of stored values
// until it lands: values come back as they are stored.
#include "firmware/number/value/calc_value.h"

uint16_t val_surd_to_plain(CalcValue*) { return 0; }
uint16_t val_reduce_fractions(CalcValue*, CalcValue*) { return 0; }
