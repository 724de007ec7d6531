/*
 * Expands the key layout list at compile time into a map from matrix position to key index and a
 * set of code tables, then answers lookups from them. A caller turns a position into an index with
 * key_index_of, then asks for that key's character or control code, which depends on the shift
 * state at the moment of the call. Lookups only read: the tables are constant and the shift state
 * is not changed here.
 */
#include "firmware/kernel/keys/key_tables.h"

#include <array>

#include "firmware/kernel/setup_record.h"
#include "registry/key_codes.h"

namespace {
struct KeyRow {
  int row, column;
  uint32_t index;
  uint32_t code[KEYTAB_COUNT];
};

constexpr KeyRow kLayout[] = {
#define KEY_ROW(r, c, i, p, s, a, cp, cs, ca, cc) {r, c, i, {p, s, a, cp, cs, ca, cc}},
#include "firmware/kernel/keys/key_layout.def"
#undef KEY_ROW
};

struct Tables {
  std::array<uint32_t, 12 * 7> matrix{};
  uint32_t code[KEYTAB_COUNT][kKeyCount] = {};
};

constexpr Tables build() {
  Tables t{};
  // Positions without a key must hold kNoKey, because the zero they start with is a valid key
  // index.
  for (auto& m : t.matrix) m = kNoKey;
  for (const KeyRow& k : kLayout) {
    // A row below 1 marks a key that has codes but no matrix position. Row 2, column 3 lands in
    // slot (2 - 1) * 7 + 2 = 9.
    if (k.row >= 1) t.matrix[(k.row - 1) * 7 + (k.column - 1)] = k.index;
    for (int tab = 0; tab < KEYTAB_COUNT; ++tab) t.code[tab][k.index] = k.code[tab];
  }
  return t;
}
// Built as a constant, so a layout index outside the arrays stops the compilation.
constexpr Tables kTables = build();
}  // namespace

uint32_t key_index_of(int32_t column, int32_t row) {
  // The kNoKey returned here can be passed on: the lookups below refuse it as too large and give
  // 0.
  if (column < 1 || column > 7 || row < 1 || row > 12) return kNoKey;
  return kTables.matrix[(row - 1) * 7 + (column - 1)];
}

uint32_t key_table_entry(int table, uint32_t index) {
  if (table < 0 || table >= KEYTAB_COUNT || index >= kKeyCount) return 0;
  return kTables.code[table][index];
}

int32_t key_char_code(uint32_t index) {
  if (index >= kKeyCount) return 0;
  uint32_t v;
  switch (setup_shift_state()) {
    case SHIFT_NONE: v = kTables.code[KEYTAB_CHAR_PLAIN][index]; break;
    case SHIFT_SHIFT: v = kTables.code[KEYTAB_CHAR_SHIFT][index]; break;
    case SHIFT_ALPHA:
    case SHIFT_ALPHA_LOCK: v = kTables.code[KEYTAB_CHAR_ALPHA][index]; break;
    case SHIFT_ALPHA_LOWER:
    case SHIFT_ALPHA_LOWER_LOCK:
      v = kTables.code[KEYTAB_CHAR_ALPHA][index];
      // Only capitals change, 'A' (65) to 'a' (97); other codes in the alpha table pass through as
      // they are.
      if (v >= 'A' && v <= 'Z') v += 32;
      break;
    default: v = 0; break;  // clip mode has no characters
  }
  return static_cast<int32_t>(v);
}

int32_t key_ctrl_code(uint32_t index) {
  if (index >= kKeyCount) return 0;
  uint32_t v;
  switch (setup_shift_state()) {
    case SHIFT_NONE: v = kTables.code[KEYTAB_CTRL_PLAIN][index]; break;
    case SHIFT_SHIFT: v = kTables.code[KEYTAB_CTRL_SHIFT][index]; break;
    case SHIFT_CLIP: v = kTables.code[KEYTAB_CTRL_CLIP][index]; break;
    case SHIFT_ALPHA:
    case SHIFT_ALPHA_LOWER: v = kTables.code[KEYTAB_CTRL_ALPHA][index]; break;
    case SHIFT_ALPHA_LOCK:
    case SHIFT_ALPHA_LOWER_LOCK:
      v = kTables.code[KEYTAB_CTRL_ALPHA][index];
      if (v == KEY_UNDO) v = KEY_DEL;  // DEL stays DEL while the lock holds
      break;
    // An unlisted state falls back to the plain control codes, whereas key_char_code gives 0 for
    // it.
    default: v = kTables.code[KEYTAB_CTRL_PLAIN][index]; break;
  }
  return static_cast<int32_t>(v);
}
