#pragma once
// The extreme values of a data list for the automatic view window and the
// statistics: alone, bounded by a partner list's length, and skipping the
// elements whose frequency is 0. Mode 0 maximum, 1 minimum; any other mode
// keeps element 1. Lists are numbers of the current list file (file 0)
// unless a list file is given. Results: 0, 1 break, 4 an unreadable element,
// 9 counts that must agree and do not, 16 a negative frequency, 25 a
// complex element, 77 an empty or missing list, 79 every frequency 0 (77
// in the paired frequency form). Nothing is written on failure.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

constexpr int kExtremeMax = 0;
constexpr int kExtremeMin = 1;

int sgraph_list_extreme(int mode, uint8_t file, uint8_t list, CalcValue* out);
// Over the smaller of the two counts; the partner's values are not read.
int sgraph_list_extreme_paired(int mode, uint8_t list, uint8_t partner, CalcValue* out);
// The two counts must be equal.
int sgraph_list_extreme_freq(int mode, uint8_t list, uint8_t freq, CalcValue* out);
// Over the smallest of the three counts.
int sgraph_list_extreme_paired_freq(int mode, uint8_t list, uint8_t partner, uint8_t freq, CalcValue* out);

// The short forms: the real part of the result into out.
int sgraph_list_max(uint8_t list, BcdReal* out);
int sgraph_list_min(uint8_t list, BcdReal* out);
int sgraph_list_max_freq(uint8_t list, uint8_t freq, BcdReal* out);
int sgraph_list_min_freq(uint8_t list, uint8_t freq, BcdReal* out);
int sgraph_paired_max(uint8_t list, uint8_t partner, BcdReal* out);
int sgraph_paired_min(uint8_t list, uint8_t partner, BcdReal* out);
int sgraph_paired_max_freq(uint8_t list, uint8_t partner, uint8_t freq, BcdReal* out);
int sgraph_paired_min_freq(uint8_t list, uint8_t partner, uint8_t freq, BcdReal* out);

// The extreme of a data list with its frequency list (0 none): the code of
// the call, or that of an error value it found as the extreme.
int sgraph_data_min(uint8_t list, uint8_t freq, CalcValue* out);
int sgraph_data_max(uint8_t list, uint8_t freq, CalcValue* out);
// Minimum then maximum of one list of file 0: the first failure; list 0
// reads nothing and gives 0.
int sgraph_list_range(uint8_t list, BcdReal* min, BcdReal* max);
