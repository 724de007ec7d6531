// STAND-IN until the number library's exact forms exist: a letter variable
// is read for evaluation as it is stored. The real adjustment, by the SETUP
// record: with exact results off (byte 98), surd and pi forms become plain
// decimals; with byte 95 set and complex mode (byte 42) off, a real value (or
// an error value) passes the fraction adjustment of the working form; else
// fractions are reduced.
#include "firmware/storage/letters/letters.h"

void letter_adjust_exact_forms(uint8_t* value) { (void)value; }
