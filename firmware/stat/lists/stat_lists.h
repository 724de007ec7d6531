#pragma once
// Statistics list access: one numbering for the lists that the statistics
// computations read and write, single elements read as plain reals with the
// statistics' own error codes, result lists made and filled, and deletion of
// lists (with their "C" companions) and matrices. Firmware thread only.
//
// Statistics list number n:
//   0          the unnamed list "0LIST0"
//   1 to 26    list n of the current list file (SETUP byte 46)
//   101 to 355 work list "STAT" followed by n - 100, folder "main"
//   any other  no list: error 23 from every operation (negative numbers and
//              numbers past the work lists come from damaged records)
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

constexpr int32_t kStatWorkListBase = 100;  // n - 100 is the work list's number

// {list-file code, list number} of the storage layer for n; false when n
// names no list.
bool stat_list_address(int32_t n, uint8_t* code, uint8_t* number);

// The element count of list n, 0 when it does not exist; 23 for a number
// that names no list (a loop over such a list ends with 23 at its first
// element).
uint32_t stat_list_length(int32_t n);
// Element i (from 1) of list n as a plain real into out: 0; 23 for a number
// that names no list; 77 when the list or the element does not exist; 25 for
// a complex element (out unchanged). An error element is copied as read and
// answers 0: it travels on as a value.
uint16_t stat_get_list_element(int32_t n, uint32_t i, BcdReal* out);
// Stores value as element i of list n, creating the list when missing; an
// index of 0 or past the end appends. 0, 23, or 4 when the store fails.
uint16_t stat_put_list_element(int32_t n, uint32_t i, const BcdReal* value);
// Makes list n exist with count elements: 0, 23, or 4 when it fails.
uint16_t stat_make_list(int32_t n, uint32_t count);
// Deletes list n and its companion; an absent list or a number that names no
// list is no error.
void stat_delete_list(int32_t n);

// Result lists named {list-file code, list number} as the storage layer
// names them ({0, 0} "0LIST0", {251, n} "APST" followed by n).
// Makes the list anew with count elements (its companion deleted): 0, or 4
// when it cannot be made (no room, or a pair that names no list).
uint16_t stat_result_list_make(uint8_t file, uint8_t number, uint32_t count);
// Writes element i (from 1): 0, or 4 when it cannot be written.
uint16_t stat_result_list_put(uint8_t file, uint8_t number, uint32_t i, const BcdReal* value);
// Deletes the list and its companion; an absent list is no error.
void stat_result_list_delete(uint8_t file, uint8_t number);

// Element (row, column) of the matrix of a matrix code as a plain real: 0;
// 77 when it cannot be read; 26 when it is complex. An error element comes
// out as that error value.
uint16_t stat_get_matrix_element(uint8_t code, uint32_t row, uint32_t column, BcdReal* out);
// stat_delete_matrix (the matrix item of a code, deleted) is declared with
// the matrix items in firmware/storage/matrices/matrices.h.
