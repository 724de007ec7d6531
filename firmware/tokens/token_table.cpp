/*
 * Maps a token code to its name-table page by its high byte, and back: 0xE705 gives page 6, whose
 * lead is 0xE7.
 */
#include "firmware/tokens/token_table.h"

namespace {
constexpr unsigned kPageLeads[kTokenPages] = {0, 0xF9, 0x7F, 0xF7, 0xE5, 0xE6, 0xE7};
}

int tok_page_of(unsigned code) {
  if (code < 0x100) return 0;
  if (code > 0xFFFF) return -1;
  for (int p = 1; p < kTokenPages; ++p)
    if (code >> 8 == kPageLeads[p]) return p;
  return -1;
}

unsigned tok_page_lead(int page) { return page > 0 && page < kTokenPages ? kPageLeads[page] : 0; }
