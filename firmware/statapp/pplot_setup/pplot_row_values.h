#pragma once
// What the describe and apply handlers know of each row beside its F-keys:
// the label message, the stored values with their messages and the byte of
// the SETUP record that receives the setting.
#include <cstdint>

struct PplotValueMessage {
  uint8_t value;
  int32_t message;
};
struct PplotRowValues {
  int32_t label;
  int setup_byte;  // -1: kept in Picture Plot only
  PplotValueMessage values[5];
  int count;  // 0: the row's own handler names its values
};
extern const PplotRowValues kPplotRowValues[];
