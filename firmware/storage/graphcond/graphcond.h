#pragma once
// Settings the statistics and graph screens keep between uses: the stat-graph
// conditions "G_CND" and "G_CNDEX" and the calculation condition "C_CND" of
// "@STAT", the view-window memories "VMEM"n of "main", the graph memories
// "GMEM"n of "@GRAPH" and the Table range. Reals are 12-byte stored reals;
// results are 0 or a variable-layer code unless said otherwise.
#include <cstdint>

#include "registry/error_codes.h"

constexpr char kStatFolder[] = "@STAT";
constexpr uint32_t kGcndSize = 94;
constexpr uint32_t kGcndexSize = 448;
constexpr uint32_t kGcndRecordsSize = 70;     // five 14-byte graph records at 24
constexpr uint32_t kGcndexRecordsSize = 420;  // five 84-byte extended records at 24
constexpr uint32_t kCcndSize = 12;
constexpr int kGcndNotStored = ERR_CONVERSION;  // a missing item not made or values refused
constexpr int kGcndRefused = 28;     // a common value out of range
constexpr int kGmemNoRoom = 50;

// The default graph records and extended records.
extern const uint8_t kGcndDefaultRecords[kGcndRecordsSize];
void var_gcndex_default_records(uint8_t* extended);

// The graph types a stored record may hold: every drawn type 0-18 and 20,
// and 25, 26, 30-32 kept for the calculations and the graph-function slot.
bool var_gcnd_type_known(uint16_t type);
// The calculation codes a stored condition may hold: 9-21, 25, 26, 0xFFFF
// and 0xFFFE; any other reads as 20.
bool var_ccnd_code_known(uint16_t code);
// Reads the five graph records of "G_CND"; unknown graph types read as 1.
int var_gcnd_read(uint8_t* records);
// The same, then the extended records of "G_CNDEX" (made with the default
// extended records when missing).
int var_gcndex_read(uint8_t* records, uint8_t* extended);
// The two common values of "G_CND".
int var_gcnd_read_field(uint8_t* value1, uint8_t* value2);
// Writes the records into "G_CND", or with `extended` the extended records
// into "G_CNDEX"; a missing item is made first (48 when that fails).
int var_gcnd_write(const uint8_t* records, const uint8_t* extended);
int var_statgraph_store(const uint8_t* records, const uint8_t* extended);
int var_statgraph_defaults();
int var_gcndex_defaults(const uint8_t* records);
// Checks the common values (-1e98 < value 1 < 1e98, 0 <= value 2 < 1e98) and
// writes those that pass into "G_CND" (which 0) or "G_CNDEX"; 28 when one
// was refused, 4 when the item could not be made or written.
int var_gcnd_validate(const uint8_t* value1, const uint8_t* value2, int which);
// The common values of a new condition item: Xmin of "VWIN" (set up from
// the INITIAL window when missing) and 0; 48 when that window is not stored.
int var_statgraph_vwin(uint8_t* value1, uint8_t* value2);
// "C_CND": an unknown calculation type reads as 20.
int var_ccnd_read(uint8_t* condition);
int var_ccnd_write(const uint8_t* condition);

// "VMEM"n: 0 or 4.
int var_vmem_store(uint32_t n, const uint8_t* view_window);
int var_vmem_read(uint32_t n, uint8_t* view_window);
// Builds "GMEM"n from the current settings; 50 without room, else 0 or the
// failing code (no half-made memory stays).
int var_gmem_store(uint32_t n);
// Table range: start 1, end 5, step 1 (through table_range_write).
int var_table_range_default();

// The view window "VWIN" (right: "VWINR") into `record`; a missing one is
// first made from the INITIAL preset with the T range of the angle unit (in
// the digits graph memories keep, or with kept_digits false the full ones).
// 0, or the failing code of writing it.
int var_vwin_read_or_make(uint8_t* record, bool right, bool kept_digits = true);

// The Spreadsheet's own copy of the common values: its Start/Width store
// (value 1, value 2, create flag, which), put in place by the install list;
// null until then.
using SheetGcndWrite = int (*)(const uint8_t* value1, const uint8_t* value2, int create, int which);
extern SheetGcndWrite sheet_gcnd_write;
// The limits of the common values: -1e98 < value 1 < 1e98, 0 <= value 2 < 1e98.
bool var_gcnd_value1_ok(const uint8_t* value1);
bool var_gcnd_value2_ok(const uint8_t* value2);

// On a view-window record of eleven stored reals (12 bytes each): value 3
// becomes (value 1 - value 0) / 378 and value 10 the same difference / 186.
void sfile_view_window_steps(uint8_t* record);
// Values 3 and 10 divided by 3: the pixel widths of an earlier model's
// screen, three times narrower.
void sfile_view_window_thirds(uint8_t* record);
