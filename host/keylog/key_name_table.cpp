/*
 * Holds the key table and the preset sequence, and finds a key number by a linear scan in table
 * order.
 */
#include "host/keylog/key_name_table.h"

const KeyNameRecord KeyNameTable[64] = {
#include "host/keylog/key_names.def"
};

const PresetKeyStep PresetKeySequence[9] = {
    {48, 0x0F00},  // MENU
    {75, 0x0047},  // ab/c
    {39, 0x3F00},  // F5
    {29, 0x4000},  // F6
    {79, 0x3B00},  // F1
    {79, 0x3B00},  // F1
    {47, 0x0100},  // ESC
    {48, 0x0F00},  // MENU
    {0, 0},
};

bool keylog_key_by_number(int32_t n, int32_t* column, int32_t* row) {
  for (const KeyNameRecord& r : KeyNameTable) {
    // Tested before the match, so number 0 is never found and the outputs stay untouched.
    if (r.number == 0) return false;
    if (r.number == n) {
      *column = r.column;
      *row = r.row;
      return true;
    }
  }
  return false;
}
