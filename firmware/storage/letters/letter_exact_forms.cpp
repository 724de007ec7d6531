// A letter variable read for evaluation gets the exact forms the SETUP
// record allows: with exact results off (byte 98) surd and pi forms become
// plain decimals; with byte 95 set in real mode (byte 42 = 0) a value that
// is not complex (an error value included) passes the fraction adjustment
// of the working form; otherwise fractions are reduced.
#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/storage/letters/letters.h"

void letter_adjust_exact_forms(uint8_t* value) {
  auto* v = reinterpret_cast<CalcValue*>(value);
  if (g_setup_record[SETUP_EXACT_RESULTS] == 0) val_surd_to_plain(v);
  if (g_setup_record[SETUP_FRACTION_ADJUST] != 0 && g_setup_record[SETUP_COMPLEX] == 0)
    num_value_normalise(v);
  else
    val_reduce_fractions(v, v);
}
