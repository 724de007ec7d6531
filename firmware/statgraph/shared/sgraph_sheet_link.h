#pragma once
// Color Link between graphs drawn from the same spreadsheet columns: after
// the colours of one graph's cells changed, the rows the other linked
// graphs share take the same colours.
#include <cstdint>

// The cell ranges of a spreadsheet graph record ("@SG_CND", 32 bytes):
// X at byte 4, Y at 12, Frequency at 20, each {column, first row, column,
// last row} as 16-bit words.
struct SgraphSheetRange {
  int column, first, last;  // column 0: unset
};
enum SgraphSheetRangeKind : int { kSheetRangeX = 4, kSheetRangeY = 12, kSheetRangeFreq = 20 };
SgraphSheetRange sgraph_sheet_range(const uint8_t* sheet_record, SgraphSheetRangeKind kind);

// For every other drawn slot 1-3 with Color Link on whose ranges lie in the
// columns of slot s's: the colours of the shared rows copied from slot s's
// lists to its lists, by the link mode (modes 1 and 2 the X range, 1 and 3
// the Y range, one-variable types with mode 1 also the Frequency range);
// Scatter and xyLine slots then build their point work lists again.
// sheet_records: the five 32-byte records of "@SG_CND". 0, or the code of
// a failed copy or rebuild.
int sgraph_sync_sheet_link_colours(int slot, const uint8_t* sheet_records, const uint8_t* conds,
                                   const uint8_t* extended);
