/*
 * Turns a key's written name into its place in the key matrix by scanning one constant table from
 * the top; nothing here changes at run time, so threads can call it without a lock.
 */
#include "host/headless/driver/key_names.h"

namespace {
struct KeyName {
  const char* name;
  int32_t column, row;
};
// Rows from the top of the keyboard; column 7 is the left-most.
const KeyName kKeys[] = {
    {"F1", 7, 10},     {"F2", 6, 10},    {"F3", 5, 10},   {"F4", 4, 10},  {"F5", 3, 10},   {"F6", 2, 10},
    {"SHIFT", 7, 9},   {"OPTN", 6, 9},   {"VARS", 5, 9},  {"MENU", 4, 9}, {"LEFT", 3, 9},  {"UP", 2, 9},
    {"ALPHA", 7, 8},   {"SQUARE", 6, 8}, {"POWER", 5, 8}, {"EXIT", 4, 8}, {"DOWN", 3, 8},  {"RIGHT", 2, 8},
    {"XTHETAT", 7, 7}, {"LOG", 6, 7},    {"LN", 5, 7},    {"SIN", 4, 7},  {"COS", 3, 7},   {"TAN", 2, 7},
    {"FRAC", 7, 6},    {"FD", 6, 6},     {"LPAR", 5, 6},  {"RPAR", 4, 6}, {"COMMA", 3, 6}, {"STO", 2, 6},
    {"7", 7, 5},       {"8", 6, 5},      {"9", 5, 5},     {"DEL", 4, 5},  {"4", 7, 4},     {"5", 6, 4},
    {"6", 5, 4},       {"MUL", 4, 4},    {"DIV", 3, 4},   {"1", 7, 3},    {"2", 6, 3},     {"3", 5, 3},
    {"ADD", 4, 3},     {"SUB", 3, 3},    {"0", 7, 2},     {"DOT", 6, 2},  {"EXP", 5, 2},   {"NEG", 4, 2},
    {"EXE", 3, 2},     {"AC", 1, 1},     {"TEST", 4, 12},  // the hidden position no key of the case covers (key index
                                                           // 60)
};
}  // namespace

// The match is exact, case included: "EXE" gives column 3, row 2, while "exe" finds nothing. On
// false both outputs keep their old values, so a caller must test the result before it uses them.
bool key_name_position(const std::string& name, int32_t* column, int32_t* row) {
  for (const auto& k : kKeys) {
    if (name == k.name) {
      *column = k.column;
      *row = k.row;
      return true;
    }
  }
  return false;
}
