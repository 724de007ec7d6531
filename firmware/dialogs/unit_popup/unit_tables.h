#pragma once
// The unit conversion categories and their tabs: each category code (the key
// code of the OPTN conversion menu) lists its units, tokens of the 0xE7
// page, in one or two tabs.
#include <cstdint>

struct UnitCategory {
  uint16_t code;       // 31070..31079, 31081
  uint16_t first_tab;  // index into kUnitTabs
  uint16_t other_tab;  // 0: none
};
struct UnitTab {
  uint32_t title;  // message number
  uint32_t count;
  const uint16_t* units;
};

constexpr int kUnitCategoryCount = 11;
constexpr int kUnitTabCount = 17;  // record 0 is empty
extern const UnitCategory kUnitCategories[kUnitCategoryCount];
extern const UnitTab kUnitTabs[kUnitTabCount];

// Tab indices of a category: the number of tabs (1 or 2), 0 for a code
// that is not in the table (both outs then 0).
int unit_category_tabs(uint32_t code, int* first_tab, int* other_tab);
