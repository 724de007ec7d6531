// The categories, the items of the three category screens and the help
// codes of the applications.
#include <cstring>

#include "firmware/catalog/catalog.h"
#include "firmware/kernel/kern_state.h"
#include "registry/message_ids.h"

// Each bit from 0x1 to 0x2000000 stands here once, in rising order. The titles and item names are
// found by comparing a mask with the whole bit, so a mask that joins two categories finds no
// record.
const CatalogCategory g_catalog_categories[kCatalogCategories] = {
    {0x1, MSG_CATEGORY_MATRIX_VECTOR, "211"},      {0x2, MSG_CATEGORY_COMPLEX_NUMBER, "221"},
    {0x4, MSG_CATEGORY_FUNCTION_ANALYSIS, "231"},  {0x8, MSG_CATEGORY_HYPERBOLIC_CALC, "241"},
    {0x10, MSG_CATEGORY_PROBABILITY_DIST, "251"},  {0x20, MSG_CATEGORY_NUMERIC_CALC, "261"},
    {0x40, MSG_CATEGORY_ANGLE_COORD_SEXA, "271"},  {0x80, MSG_CATEGORY_ENGINEER_SYMBOL, "281"},
    {0x100, MSG_CATEGORY_LOGIC_OPERATOR, "291"},   {0x200, MSG_CATEGORY_LIST, "311"},
    {0x400, MSG_CATEGORY_VAR_CALC, "321"},         {0x800, MSG_CATEGORY_VAR_GRAPH, "331"},
    {0x1000, MSG_CATEGORY_TESTS, "341"},           {0x2000, MSG_CATEGORY_DISTRIBUTION, "351"},
    {0x4000, MSG_CATEGORY_VARIABLE_DATA, ""},      {0x8000, MSG_CATEGORY_COLOR, "371"},
    {0x10000, MSG_CATEGORY_GRAPH, "401"},          {0x20000, MSG_CATEGORY_PROGRAM_COMMAND, "501"},
    {0x40000, MSG_CATEGORY_CHANGE_SETUP, "601"},   {0x80000, MSG_CATEGORY_RECURSION, "701"},
    {0x100000, MSG_CATEGORY_DYNAMIC_GRAPH, "801"}, {0x200000, MSG_CATEGORY_TABLE, "901"},
    {0x400000, MSG_CATEGORY_EQUATION, ""},         {0x800000, MSG_CATEGORY_FINANCIAL, "B01"},
    {0x1000000, MSG_CATEGORY_STRING, "C01"},       {0x2000000, MSG_CATEGORY_COLOR, "D01"},
};

namespace {
// The top screen's items 4-13 and the two sub-screens' items, by mask.
const uint32_t kTopItems[] = {kCatalogAllMask, 0, 0, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000,
                              0x200000, 0x400000, 0x800000, 0x1000000, 0x2000000};
// Item n of a screen stands at index n - 1. The lengths 9 and 7 are repeated in
// catalog_category_mask and in item_count of catalog_run.cpp, so a new item needs all three
// changed.
const uint32_t kCalculationItems[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100};
const uint32_t kStatisticsItems[] = {0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};

// The folder must equal the kernel's application folder in every character, the leading @ and the
// case included.
struct AppCode {
  const char* folder;
  const char* code;
};
const AppCode kAppCodes[] = {
    {"@ROVUV", "X00"},   {"@STAT", "X01"},    {"@NOTR", "X02"},  {"@SSHEET", "X03"},  {"@GRAPH", "X04"},
    {"@DYNA", "X05"},    {"@TABLE", "X06"},   {"@RECUR", "X07"}, {"@CONICS", "X08"},  {"@EQUA", "X09"},
    {"@PROG", "X10"},    {"@FINANCE", "X11"}, {"@D-LOG4", "X12"}, {"@LINK", "X13"},   {"@MEMORY", "X14"},
    {"@SYSTEM", "X15"},  {"@GEOM", "X51"},    {"@PICTPLT", "X52"}, {"@3DGRAPH", "X53"}, {"@CONV", "X54"},
    {"@TABULON", "X55"},
};
}  // namespace

// Picks the table of the screen, then indexes it from 1: item 3 of MSG_STATISTICS reads index 2
// and gives 0x800. Items 2 and 3 of the top screen give 0 although they are in range, because they
// open the two sub-screens instead of a list.
uint32_t catalog_category_mask(uint32_t screen, int item) {
  const uint32_t* items = nullptr;
  int count = 0;
  if (screen == MSG_SELECT_CATEGORY) {
    items = kTopItems;
    count = 13;
  } else if (screen == MSG_CALCULATION) {
    items = kCalculationItems;
    count = 9;
  } else if (screen == MSG_STATISTICS) {
    items = kStatisticsItems;
    count = 7;
  }
  // An unknown screen leaves the table null, and item 0 would read in front of the table, so both
  // end here with 0.
  if (!items || item < 1 || item > count) return 0;
  return items[item - 1];
}

// The first matching folder decides; the fallback covers an application that has no row in the
// table.
const char* catalog_app_code() {
  for (const AppCode& a : kAppCodes)
    if (std::strcmp(g_kern_app_folder, a.folder) == 0) return a.code;  // ascii
  return "X50";
}
