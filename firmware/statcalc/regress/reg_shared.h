#pragma once
// The workers' own helpers: result lists, error slots and the exact-form
// switch held off around the line fit.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// The error value {0xF0, code} in the slot; returns 0 for the worker.
int reg_fail(ListRef* slot, uint16_t code);
// The error value x (an error stored real) in the slot; returns 0.
int reg_fail_with(ListRef* slot, const BcdReal& x);
// A list of count zero elements in a new work block, or 0.
uint32_t reg_new_list(uint32_t count, ListRef* slot);
// The elements of a work-block list, or null.
BcdReal* reg_list_elements(const ListRef* slot);
// Frees the slot's block and puts the error value there; returns 0.
int reg_drop_list(ListRef* slot, const BcdReal& error);
// 25 when a list is complex, the list's own code when it is an error value,
// else 0 (nullptr lists are skipped).
uint16_t reg_check_lists(const ListRef* x, const ListRef* y, const ListRef* freq);
// Each element of a result list through the trailing-digit rounding: 1, or
// 0 with the first error value met (the list then dropped).
int reg_trim_list(ListRef* slot);

// Solves the n x n system m.x = r (m row by row, n at most 8) through the
// linear system solver on matrices of its own: 0 with x filled, or the
// solver's code (4 without a block for the matrices).
uint16_t reg_solve_small(uint32_t n, const BcdReal* m, const BcdReal* r, BcdReal* x);

// Holds SETUP byte 98 (exact forms) at 0 for its lifetime.
class RegExactOff {
 public:
  RegExactOff();
  ~RegExactOff();
  RegExactOff(const RegExactOff&) = delete;
  RegExactOff& operator=(const RegExactOff&) = delete;

 private:
  uint8_t saved_;
};
