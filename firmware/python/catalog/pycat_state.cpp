// The catalog's remembered position, its categories, and the list
// arithmetic: entries of a category, typed-text jumps, list keys, copies.
#include <cstring>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/catalog/pycat.h"
#include "registry/message_ids.h"

namespace {
// Remembers one catalog position and does the arithmetic behind the list. A category mask filters
// the entry table: pycat_entry_index turns a 0-based position in the filtered list into a table
// index, and pycat_find_prefix walks those positions to match typed text. The list keys work on
// 1-based item and top values passed by pointer and leave the remembered position alone, so it
// changes only through pycat_state.
struct Category {
  int32_t mask;
  int32_t message;
};
constexpr Category kCategories[] = {
    {PYCAT_ALL, MSG_ALL},          {PYCAT_BUILTIN, MSG_BUILT_IN},
    {PYCAT_MATH, MSG_MATH_MODULE}, {PYCAT_RANDOM, MSG_RANDOM_MODULE},
    {PYCAT_SYMBOL, MSG_SYMBOL},
};
// Bounds the lookups by number in pycat_category, so it has to change together with the table
// above.
constexpr int32_t kCategoryCount = 5;

int32_t g_mask = PYCAT_ALL, g_item = 1, g_top = 1;

// One shared bit is enough, since an entry may belong to several categories: pow(,) is listed
// under both math and built-in.
bool selects(int32_t mask, int index) {
  return mask == PYCAT_ALL || (pycat_entry(index).mask & static_cast<uint32_t>(mask)) != 0;
}
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

int32_t pycat_state(int op, int32_t category, int32_t item, int32_t top) {
  switch (op) {
    case 0:
      g_mask = PYCAT_ALL;
      g_item = 1;
      g_top = 1;
      return 0;
    case 1:
      g_mask = category;
      g_item = item;
      g_top = top;
      return 0;
    case 3: return g_mask;
    case 4: return g_item;
    case 5: return g_top;
    default: return 0;
  }
}

// Category numbers are 1-based, and 0 answers a number or mask that is not in the table. Only op 3
// differs: an unknown mask gets the general catalog title.
int32_t pycat_category(int op, int32_t value) {
  switch (op) {
    case 0: return kCategoryCount;
    case 1: return value >= 1 && value <= kCategoryCount ? kCategories[value - 1].mask : 0;
    case 2: return value >= 1 && value <= kCategoryCount ? kCategories[value - 1].message : 0;
    case 3:
      for (const Category& c : kCategories)
        if (c.mask == value) return c.message;
      return MSG_CATALOG;
    case 4:
      for (int32_t i = 0; i < kCategoryCount; ++i)
        if (kCategories[i].mask == value) return i + 1;
      return 0;
    default: return 0;
  }
}

// A negative position matches no entry, so the loop runs to its end and the count comes back. With
// the math mask, position 0 gives index 1 (acos()), position -1 gives 27 and position 27 gives -1.
int pycat_entry_index(int position, int32_t mask) {
  int seen = 0;
  for (int i = 0; i < kPycatEntries; ++i) {
    if (!selects(mask, i)) continue;
    if (seen == position) return i;
    ++seen;
  }
  return position < 0 ? seen : -1;
}

int pycat_count_lines(const char* text) {
  int n = 0;
  for (; text && *text; ++text)
    if (*text == '\r') ++n;
  return n;
}

int pycat_copy_choice(const char* source, char* out, int capacity, int mode) {
  if (!out || capacity < 1) return 0;
  const size_t n = source ? std::strlen(source) : 0;  // ascii: the catalog's fixed texts
  // The terminator needs a byte too, so a text as long as the capacity is already too long. It is
  // replaced by a lone "@", or by an empty string when only the terminator fits.
  if (n >= static_cast<size_t>(capacity)) {
    if (capacity >= 2) {
      out[0] = '@';
      out[1] = 0;
    } else {
      out[0] = 0;
    }
    return 0;
  }
  std::memcpy(out, source ? source : "", n + 1);
  // Mode 0 keeps the first line only: ":\r\r\b\breturn" becomes ":" and the answer 1 tells that
  // something was cut.
  if (mode == 0)
    if (char* cut = std::strchr(out, '\r')) {  // ascii: the catalog's fixed texts
      *cut = 0;
      return 1;
    }
  return 0;
}

int pycat_compare_nocase(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    const char x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
    // Equal characters that are both 0 end the comparison, so neither string is read past its
    // terminator when n is larger than its length.
    if (x == 0) return 0;
  }
  return 0;
}

int pycat_find_prefix(const char* typed, int32_t mask) {
  const int n = static_cast<int>(std::strlen(typed));  // ascii: letters and blanks typed
  if (n == 0) return -1;
  for (int position = 0;; ++position) {
    const int i = pycat_entry_index(position, mask);
    if (i < 0) return -1;
    const char* name = pycat_entry(i).name;
    // A leading blank jumps to the first name that does not begin with a letter, whatever follows
    // the blank; in the full list that is "().imag".
    if (typed[0] == ' ' ? !is_letter(name[0]) : pycat_compare_nocase(name, typed, n) == 0) return position;
  }
}

// Item and top are 1-based. If six rows were shown of 27 entries, UP on item 1 would wrap to item
// 27 with top 22, which keeps the last page full.
void pycat_list_key(uint32_t key, int* item, int* top, int count) {
  if (count < 1) return;
  const int shown = kPycatRows;
  auto at_least_one = [](int v) { return v < 1 ? 1 : v; };
  switch (key) {
    case KEY_UP:
      if (*item <= 1) {
        *item = count;
        *top = at_least_one(count - (shown - 1));
      } else {
        --*item;
        if (*item < *top) *top = *item;
      }
      break;
    case KEY_DOWN:
      if (*item >= count) {
        *item = 1;
        *top = 1;
      } else {
        ++*item;
        if (*item > *top + (shown - 1)) ++*top;
      }
      break;
    case KEY_SHIFT_UP:  // page up
      if (*top > 1) {
        const int distance = *item - *top;
        *top = at_least_one(*top - shown);
        *item = *top + distance;
      }
      break;
    case KEY_SHIFT_DOWN:  // page down
      // Once the last entry is in view the key does nothing. Otherwise the cursor keeps its row:
      // with six rows, 27 entries, top 19 and item 21, next is 25, capped to 22, and the item
      // becomes 24.
      if (*top <= count - shown) {
        const int distance = *item - *top;
        int next = *top + shown;
        if (next > count - (shown - 1)) next = count - (shown - 1);
        *top = at_least_one(next);
        *item = *top + distance;
        if (*item > count) *item = count;
        if (*item < 1) *item = 1;
      }
      break;
    default: break;
  }
}
