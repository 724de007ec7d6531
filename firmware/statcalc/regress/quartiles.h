#pragma once
// First and third quartiles of a list, with or without a frequency list, by
// the Q1Q3 Type setting (SETUP byte 92: 0 Std, the medians of the lower and
// upper halves; anything else OnData, the values at ceil(n/4) and
// ceil(3n/4)). 1 with the quartile in out, 0 with an error value: 1 break,
// 3 a frequency that cannot be compared, 4 no work block, 9 no data, lengths
// that differ or more than 999 elements, 16 a negative frequency or a count
// above 65535, 25 a complex list, 79 every frequency zero.
#include "firmware/number/value/calc_value.h"

int stat_list_q1(const ListRef* list, CalcValue* out);
int stat_list_q3(const ListRef* list, CalcValue* out);
int stat_list_q1_freq(const ListRef* data, const ListRef* freq, CalcValue* out);
int stat_list_q3_freq(const ListRef* data, const ListRef* freq, CalcValue* out);
