#pragma once
// The key table of the key-log tool: key numbers (column x 10 + row - 1 for
// rows 2 to 10; AC 34; the virtual keys of row 12 column x 100 + 11) to
// matrix positions.
#include <cstdint>

struct KeyNameRecord {
  int32_t number;
  int32_t column;
  int32_t row;
  const char* name;  // a label only
};
// 63 records (duplicates that are never found kept) and the end mark.
extern const KeyNameRecord KeyNameTable[64];

// The first record with key number n: true and its column and row.
bool keylog_key_by_number(int32_t n, int32_t* column, int32_t* row);

// The preset key sequence of Ctrl+R: {key number, code} pairs closed by {0, 0}.
struct PresetKeyStep {
  uint16_t key_number;
  uint16_t code;
};
extern const PresetKeyStep PresetKeySequence[9];
