/*
 * Translates between name-table pages and token lead bytes through one small array, searched
 * linearly for the reverse direction.
 */
#include "firmware/expr/format/progtext/progtext_names.h"

namespace {
constexpr uint8_t kLeads[kProgPages] = {0x00, 0x7F, 0xF7, 0xF9, 0xE5, 0xE6, 0xE7};
}

uint8_t prog_page_lead(int page) { return page > 0 && page < kProgPages ? kLeads[page] : 0; }

int prog_page_of_lead(uint8_t byte) {
  // Starts at 1, so byte 0x00 gives -1 and not page 0.
  for (int page = 1; page < kProgPages; ++page)
    if (kLeads[page] == byte) return page;
  return -1;
}
