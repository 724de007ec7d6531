// The generated tables: categories hold their own commands, and every
// command of a category has an alphabetical record.
#include <gtest/gtest.h>

#include <set>

#include "firmware/catalog/catalog.h"
#include "firmware/catalog/catalog_data.h"

namespace {
// The SETUP switches (0xF7C0-0xF7DC) that each of these categories owns.
TEST(CatalogTables, RecursionDynaAndTableHoldOnlyTheirOwnSwitches) {
  struct Case {
    uint32_t bit;
    std::set<uint16_t> own;
  } cases[] = {
      {0x80000, {0xF7C7, 0xF7D7, 0xF7CB, 0xF7DB}},   // sum display, R Sel
      {0x100000, {0xF7CA, 0xF7DA, 0xF7C6, 0xF7D6}},  // D Sel, Locus
      {0x200000, {0xF7C9, 0xF7D9}},                  // T Sel
  };
  for (const Case& c : cases) {
    int count = 0;
    for (int i = 0; g_catalog_entries[i].token != 0xFFFF; ++i) {
      const CatalogEntry& e = g_catalog_entries[i];
      if (!(e.category & c.bit)) continue;
      ++count;
      if (e.token >= 0xF7C0 && e.token <= 0xF7DC) {
        EXPECT_TRUE(c.own.count(e.token)) << std::hex << c.bit << " lists " << e.token;
      }
    }
    EXPECT_GT(count, 0) << std::hex << c.bit;
  }
}

// Restricted mode offers a category record only through its alphabetical
// record: the symbols (nPr, nCr, x!, the integral ...) need one too.
TEST(CatalogTables, EveryCategoryCommandHasAnAlphabeticalRecord) {
  for (int i = 0; g_catalog_entries[i].token != 0xFFFF; ++i) {
    uint32_t flags = 0;
    EXPECT_EQ(catalog_find_token(g_catalog_entries[i].token, &flags, nullptr), 1)
        << std::hex << g_catalog_entries[i].token;
  }
  for (uint32_t symbol : {0x88u, 0x98u, 0xABu, 0x7F29u}) {  // nPr, nCr, x!, the integral
    uint32_t flags = kCatalogRestricted;
    EXPECT_EQ(catalog_find_token(symbol, &flags, nullptr), 1) << std::hex << symbol;
    EXPECT_EQ(flags & kCatalogRestricted, 0u) << std::hex << symbol;
  }
  int i = 0;
  while (g_catalog_entries[i].token != 0xFFFF) ++i;
  EXPECT_EQ(i, kCatalogEntries);
  i = 0;
  while (g_catalog_alpha[i].token != 0xFFFF) ++i;
  EXPECT_EQ(i, kCatalogAlphaEntries);
}
}  // namespace
