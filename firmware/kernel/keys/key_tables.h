#pragma once
// The key matrix map and the seven key tables, built from key_layout.def.
#include <cstdint>

constexpr uint32_t kKeyCount = 62;
constexpr uint32_t kNoKey = 0xFFFFFFFFu;

enum KeyTable : int {
  KEYTAB_CHAR_PLAIN,
  KEYTAB_CHAR_SHIFT,
  KEYTAB_CHAR_ALPHA,
  KEYTAB_CTRL_PLAIN,
  KEYTAB_CTRL_SHIFT,
  KEYTAB_CTRL_ALPHA,
  KEYTAB_CTRL_CLIP,
  KEYTAB_COUNT
};

// The key index of matrix position (column 1..7, row 1..12), or kNoKey.
uint32_t key_index_of(int32_t column, int32_t row);
// Raw table entry (0 = no code).
uint32_t key_table_entry(int table, uint32_t index);

// Lookups by the current ShiftState (0 = no code in this state).
int32_t key_char_code(uint32_t index);
int32_t key_ctrl_code(uint32_t index);
