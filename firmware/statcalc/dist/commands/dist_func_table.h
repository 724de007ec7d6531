#pragma once
// The table of the 24 distribution functions, indexed by the low byte of
// the distribution tokens 0xF980-0xF997 minus 0x80: rows 0-23 compute
// (the entries of dist_entries.h: a mode, 1 for the list loops, and the
// family's block), rows 24-47 record the results of row k - 24 as the
// statistics result record (a list mode, the block, show errors). Every
// routine answers 0 or an error code. The blocks are those of
// dist_params.h, passed as their bytes.
#include <cstdint>

#include "firmware/statcalc/dist/dist_params.h"

using DistRoutine = uint16_t (*)(uint16_t mode, void* block, uint16_t show_errors);

constexpr int kDistFunctions = 24;
constexpr int kDistRecorderBase = 24;  // recorder of function k: row k + 24
extern const DistRoutine DistFuncTable[2 * kDistFunctions];

// The row of the first distribution token (0xF980); the display names run
// NormPD(, NormCD(, InvNormCD(, tPD(, ..., InvHypergeoCD( in this order.
constexpr uint8_t kDistTokenBase = 0x80;
