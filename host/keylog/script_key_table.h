#pragma once
// The key table of an evaluation run: a name for each key code (column << 4 |
// row), and the codes of the capture keys and of AC, -1 when absent.
#include <array>
#include <string>
#include <vector>

struct ScriptKeyTable {
  std::array<std::u16string, 256> names;  // empty: no key
  int answer_capture = -1;                // "[Cap.Ans]"
  int screen_capture = -1;                // "[Cap.Screen]"
  int other_capture = -1;                 // "[Cap.Other]"
  int ac = -1;                            // "[AC]" or "[AC/On]"
};

// Equal, ignoring the case of ASCII letters.
bool keylog_equal_nocase(const std::u16string& a, const std::u16string& b);

// Fills the table from a key table file's lines ("CODE\tNAME").
void keylog_fill_key_table(const std::vector<std::u16string>& lines, ScriptKeyTable* table);
// Loads a key table file: 0, or the system's error when it cannot be opened
// or read (the table is then empty, so every key name is unknown).
int player_load_key_table(const std::u16string& path, ScriptKeyTable* table);
