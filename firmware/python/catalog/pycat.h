#pragma once
// The Python catalog: ready-made pieces of Python text (built-in functions,
// keywords and statement templates, math and random functions, symbols),
// chosen by category, by scrolling or by typing the start of a name. It
// hands back a text (put before the cursor) and a suffix (put after it) and
// remembers the category and position of the last choice.
// In the texts "\r" is a new line and "\b" a delete.
#include <cstdint>

#include "registry/message_ids.h"

constexpr int kPycatEntries = 135;
constexpr int kPycatBuffer = 37;  // what the callers pass for text and suffix
constexpr int kPycatRows = 6;
constexpr int kPycatTyped = 8;    // letters of the typed search text

// Category masks.
enum PycatMask : int32_t { PYCAT_ALL = -1, PYCAT_BUILTIN = 1, PYCAT_MATH = 2, PYCAT_SYMBOL = 4, PYCAT_RANDOM = 8 };

struct PycatEntry {
  const char* text;
  const char* suffix;
  uint32_t mask;
  const char* name;  // display name
};
// The table in catalog order.
const PycatEntry& pycat_entry(int index);

// Control codes of the catalog's function keys.
enum PycatCodes : uint32_t { PYCAT_CODE_INPUT = 1, PYCAT_CODE_CAT = 2, PYCAT_CODE_EXE = 3, PYCAT_CODE_EXIT = 4 };
// The catalog screen: mode 0 for one-line callers (the shell, search texts),
// 1 for the editor. 30004 with text and suffix filled, 30002 EXIT, 30029
// QUIT or AC.
uint32_t pycat_catalog(char* text, int text_capacity, char* suffix, int suffix_capacity, int mode);

// Remembered state: op 0 resets (All, 1, 1), 1 stores; 3, 4, 5 read the
// category, the item and the top item.
int32_t pycat_state(int op, int32_t category, int32_t item, int32_t top);
// Categories: op 0 the count (5); 1 the mask of index n (1-based); 2 its
// message; 3 the message of a mask (605 when none); 4 the index of a mask
// (0 when none).
int32_t pycat_category(int op, int32_t value);
// The table index of the n-th (0-based) entry that the mask selects, -1 past
// the end; a negative position gives the number of entries selected.
int pycat_entry_index(int position, int32_t mask);
// The number of "\r" in a text.
int pycat_count_lines(const char* text);
// Copies `source` into `out` when it is shorter than the capacity, else "@";
// mode 0 cuts the copy at its first "\r" and answers 1 when it did.
int pycat_copy_choice(const char* source, char* out, int capacity, int mode);
// The position (0-based, within the category) the typed text jumps to, or -1.
int pycat_find_prefix(const char* typed, int32_t mask);
// Compares n bytes, a to z folded to capitals: 0 when equal.
int pycat_compare_nocase(const char* a, const char* b, int n);
// UP, DOWN, page up (30052) and page down (30053) on item and top (1-based)
// in a list of `count` with six rows shown.
void pycat_list_key(uint32_t key, int* item, int* top, int count);
// The category chooser: 1..5, 0 for EXIT, -1 for QUIT or AC.
int pycat_choose_category(int32_t current_mask);
// The input prompt: "[        ]" at column 11 of the first text row with
// `typed` in it and the cursor behind; ALPHA lock when no shift is set.
void pyapp_input_prompt(const char* typed);
