#pragma once
// The CATALOG's constant tables: the category records (commands by
// category) and the alphabetical records (every command once, sorted by its
// search key), written by tools/catalog-data/catalog_gen.py, and the
// categories with their names and help codes.
#include <cstdint>

#include "registry/message_ids.h"

struct CatalogEntry {
  uint32_t category;     // one bit of the category table
  uint32_t message;      // the command's name message; 0 = the token's own name
  uint16_t token;        // 0xFFFF ends the table
  uint16_t zero;
  const char* help;      // three characters, or "" (no help page)
};
struct CatalogAlphaEntry {
  uint16_t token;        // 0xFFFF ends the table
  uint16_t zero;
  const char* key;       // upper-case letters and digits, at most 8 ("" for symbols)
  uint32_t flags;        // bit 31: not offered in restricted mode
  const char* help;
  const char* display;   // token string shown instead of the name, or ""
};

// The counts tools/catalog-data/catalog_gen.py writes (every category token
// has an alphabetical record; three categories hold only their own commands).
constexpr int kCatalogEntries = 688;
constexpr int kCatalogAlphaEntries = 709;
constexpr uint32_t kCatalogRestricted = 0x80000000u;
constexpr uint32_t kCatalogAllMask = 0x11111111u;  // the alphabetical list

extern const CatalogEntry g_catalog_entries[kCatalogEntries + 1];
extern const CatalogAlphaEntry g_catalog_alpha[kCatalogAlphaEntries + 1];

// A category: its bit, name message and help code.
struct CatalogCategory {
  uint32_t bit;
  uint32_t message;
  const char* help;
};
constexpr int kCatalogCategories = 26;
extern const CatalogCategory g_catalog_categories[kCatalogCategories];
