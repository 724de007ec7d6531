// Which records a list offers, and the letter search of the alphabetical list.
#include "firmware/catalog/catalog.h"
#include "firmware/screen/calcstring/calc_string.h"

// Walks the table up to the end mark 0xFFFF and takes the first match. On a miss neither output is
// written, so a caller must preset them or check the result.
int catalog_find_token(uint32_t token, uint32_t* flags, const char** display) {
  for (int i = 0; g_catalog_alpha[i].token != 0xFFFF; ++i) {
    if (g_catalog_alpha[i].token != token) continue;
    if (flags) *flags = g_catalog_alpha[i].flags;
    if (display) *display = g_catalog_alpha[i].display;
    return 1;
  }
  return 0;
}

int catalog_search(const CatalogAlphaEntry* table, const char* text, uint32_t restricted) {
  if (!table || !text) return -1;
  // The comparison covers the length of the typed text: with two letters typed, the first entry
  // whose key begins with them wins, in table order.
  const int n = str_length(text);
  for (int i = 0; table[i].token != 0xFFFF; ++i) {
    if (restricted && (table[i].flags & kCatalogRestricted)) continue;
    if (str_compare_n(n, table[i].key, text) == 0) return i;
  }
  return -1;
}

// The index in last refers to g_catalog_alpha for the all mask and to g_catalog_entries for other
// masks; it is -1 when nothing is offered.
bool catalog_list_is_empty(uint32_t mask, uint32_t restricted, int* last) {
  int found = -1;
  if (mask == kCatalogAllMask) {
    for (int i = 0; g_catalog_alpha[i].token != 0xFFFF; ++i)
      if (!restricted || !(g_catalog_alpha[i].flags & kCatalogRestricted)) found = i;
  } else {
    for (int i = 0; g_catalog_entries[i].token != 0xFFFF; ++i) {
      const CatalogEntry& e = g_catalog_entries[i];
      if (!(e.category & mask)) continue;
      if (restricted) {
        uint32_t flags = 0;
        // The flags come from the alphabetical table; a token missing there is left out as well.
        if (!catalog_find_token(e.token, &flags, nullptr) || (flags & kCatalogRestricted)) continue;
      }
      found = i;
    }
  }
  if (last) *last = found;
  return found < 0;
}
