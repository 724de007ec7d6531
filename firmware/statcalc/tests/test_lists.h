#pragma once
// A list that a test reads: by statistics list number (the form the command
// bodies use), or a list value held in the record (the value forms, where
// the value's element block is read directly).
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

struct TestList {
  int32_t number;        // a statistics list number (stat_lists.h)
  const BcdReal* value;  // when not null: a list value, read in its place
};

inline TestList test_list_number(int32_t number) { return {number, nullptr}; }
inline TestList test_list_value(const BcdReal* value) { return {0, value}; }

// The element count: stat_list_length for a number (23 for a number that
// names no list), the value's count for a list value, 0 for a value that is
// no list.
uint32_t test_list_count(const TestList& list);
// False for a number that names no list (its count 23 is no count).
bool test_list_named(const TestList& list);
// Element i (from 1) as a plain real: 0, or the reader's code (77 missing,
// 23 no list, 25 complex). An error element is copied and answers 0.
uint16_t test_list_get(const TestList& list, uint32_t i, BcdReal* out);
// The value as a 24-byte value record (the list routines' argument).
CalcValue test_list_as_value(const BcdReal& value);
