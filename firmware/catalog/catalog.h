#pragma once
// The CATALOG: every command of the calculator's language in one
// alphabetical list with a letter search, or by category, with a History of
// the last six choices; the chosen command's token goes back to the running
// application as if typed. And Character Select, the grid of characters that
// have no key. Both run inside the key wait of the running screen and give
// the screen, the function-key bar and the cursor back unchanged.
#include <cstdint>

#include "firmware/catalog/catalog_data.h"

// SHIFT+4: the chosen command's token, or 0. restricted 1 hides the program,
// graph and setup commands.
uint32_t catalog_run(uint32_t restricted);
// One list screen. Writes the key that ended it to *key: 5 back to the
// categories, 30002 EXIT, 30015 AC, 30029 QUIT. Returns the token or 0.
uint32_t catalog_list(uint32_t mask, uint32_t* key, uint32_t restricted);
// The History screen: 30004 with the chosen record's token and message, 5
// (categories), 30002 (back to the list) or 30029 (leave the CATALOG).
uint32_t catalog_history_screen(uint32_t* token, uint32_t* message, uint32_t restricted);
// True when the list of `mask` offers nothing; *last (when given) gets the
// index of the last offered record.
bool catalog_list_is_empty(uint32_t mask, uint32_t restricted, int* last);
// Index of the first alphabetical record offered whose key begins with
// `text`, or -1. `table` is the alphabetical table.
int catalog_search(const CatalogAlphaEntry* table, const char* text, uint32_t restricted);
// 1 when the alphabetical table has the token, with its flags and display text.
int catalog_find_token(uint32_t token, uint32_t* flags, const char** display);
// The category mask of item `item` (from 1) of a category screen (its title
// message), 0 when out of range.
uint32_t catalog_category_mask(uint32_t screen, int item);
// The running application's help code ("X00".."X55", "X50" for others).
const char* catalog_app_code();

// History: two lists of six, one for examination mode.
struct CatalogHistoryRecord {
  uint32_t mask;
  uint32_t message;
  uint32_t token;       // 0: an empty record
  uint32_t restricted;  // 1: not offered in restricted mode
  const char* display;  // the alphabetical record's display text, or ""
};
enum CatalogHistoryOp : int {
  CATHIST_CLEAR = 0,       // both lists
  CATHIST_CLEAR_EXAM = 1,  // the examination-mode list
  CATHIST_COUNT = 2,       // returns the filled records of the current list
  CATHIST_READ = 3,        // record `index` (>= 6: an empty record)
  CATHIST_PUT = 4,         // in front; an equal record moves up
};
constexpr int kCatalogHistorySize = 6;
int catalog_history(int op, CatalogHistoryRecord* record, int index);

// Where the CATALOG opens: the list of the last choice.
struct CatalogPosition {
  uint32_t mask;       // 0: nothing remembered
  int top;             // table index of the top row
  int row;             // cursor row 0..5
  uint32_t token;
  uint32_t restricted; // the mode the token was chosen in
  uint32_t message;
  uint32_t from_history;
};
extern CatalogPosition g_catalog_position;
// 1 while the CATALOG is open over Noterra (the capture key then waits).
extern uint8_t g_catalog_open;
// Empties both history lists (the kernel calls it when main memory is reset).
void catalog_history_clear();

// Character Select: mode 2 offers the ASCII page; other modes pages 1-5.
// Returns the chosen code (lead byte high) or 0.
uint32_t catalog_char_select(uint32_t mode);
struct CharPage {
  const uint16_t* codes;
  int count;
};
// Page 1..5, or 0 for the ASCII page.
CharPage catalog_char_page(int page);
extern int g_char_select_page;  // 1..5, kept between calls

// Puts catalog_run into the key reader's hooks and the History clearing into
// the examination mode's start.
void catalog_install();
