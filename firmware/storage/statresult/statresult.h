#pragma once
// Statistics results: the lists "STATV0" and "STATV1" (list-file code 254)
// whose first four header bytes hold the result reference {command, 0,
// option 1, option 2}, the result table that places each result code in
// "STATV0", and the "STAT" lists (code 255) with their one-byte mark.
#include <cstdint>

#include "firmware/number/values/calc_value.h"

constexpr uint8_t kStatvCode = 254;
constexpr uint8_t kStatListCode = 255;
constexpr int kStatNoResult = -1;
constexpr int kStatInvalid = -2;

// One entry of the result table: the codes at element positions 0, 1, ...
// (position 0 holds 0 and is never looked up); `count` includes it.
struct StatResultEntry {
  int16_t command, mode, variant, count;
  uint16_t codes[19];
};
constexpr int kStatResultEntries = 64;
extern const StatResultEntry StatResultTable[kStatResultEntries];

int var_stat_result_ref(int* command, int* option1, int* option2);
int var_stat_result_index(int command, int option1, int option2, int code);
int var_stat_result_value(int code, CalcValue* value);
int var_stat_result_store(uint8_t n, int command, int option1, int option2, uint32_t count);
int var_statv_store(const CalcValue* value, uint32_t k);
void var_statv_delete();
void var_statv0_delete();
void var_statv1_delete();
int var_statv_keep_answer();
int var_stat_list_recreate(uint8_t n, uint8_t mark, uint32_t count);
