// The spreadsheet's ranges of a Pie or Bar graph checked before drawing.
#include "firmware/statgraph/calc/sgraph_sheet_check.h"

#include "firmware/statgraph/calc/sgraph_sheet_services.h"
#include "registry/error_codes.h"

namespace {
constexpr int kRecords = 5, kRecordSize = 32;
constexpr int kDrawWord = 0, kTypeWord = 2, kXRange = 4, kYRange = 12;
constexpr uint16_t kPie = 30, kBar = 31;

// The low byte comes first, so the bytes 1E 00 read as 30, the Pie type.
uint16_t word(const uint8_t* p, int offset) { return static_cast<uint16_t>(p[offset] | p[offset + 1] << 8); }
// A range is set when all four of its words are.
bool range_set(const uint8_t* range) { return word(range, 0) && word(range, 2) && word(range, 4) && word(range, 6); }
}  // namespace

// The first of the five records with draw word 1 and type 30 or 31 decides the answer, and later
// ones are not looked at. With no such record the check passes with 0.
int sgraph_sheet_ranges_check() {
  if (!g_sgraph_sheet.read_graph_cond || !g_sgraph_sheet.range_length || !g_sgraph_sheet.range_has_empty)
    return ERR_MEMORY;
  static uint8_t records[kRecords * kRecordSize];
  if (g_sgraph_sheet.read_graph_cond(records, nullptr) != 0) return ERR_MEMORY;
  for (int i = 0; i < kRecords; ++i) {
    const uint8_t* r = records + kRecordSize * i;
    const uint16_t type = word(r, kTypeWord);
    if (word(r, kDrawWord) != 1 || (type != kPie && type != kBar)) continue;
    const uint8_t* x = r + kXRange;
    const uint8_t* y = r + kYRange;
    // The order matters: an X range with a zero word is rejected before the services see it.
    if (!range_set(x) || g_sgraph_sheet.range_length(x) <= 0 || g_sgraph_sheet.range_has_empty(x)) return ERR_NO_DATA;
    // Y is optional and skipped while unset. An X of 5 cells with a Y of 4 fails here.
    if (range_set(y) && g_sgraph_sheet.range_length(y) != g_sgraph_sheet.range_length(x)) return ERR_DIMENSION;
    return 0;
  }
  return 0;
}
