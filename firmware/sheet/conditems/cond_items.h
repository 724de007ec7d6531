#pragma once
// The Spreadsheet's own statistics items of "@SSHEET": the calculation
// conditions "@SC_CND" (42 bytes: code word, then five cell ranges), the
// graph conditions "@SG_CND" (Start, Width, five 32-byte SheetGraphCond
// records at 24) and the extended graph conditions "@SG_CDX" (Start, Width,
// five 204-byte SheetGraphCondEx records at 24, a word at 1044). A cell
// range is two SheetCellRefs (8 bytes); all zero is unset.
#include <cstdint>

constexpr uint32_t kSheetCalcCondSize = 42;
constexpr uint32_t kSheetGraphCondItemSize = 184;
constexpr uint32_t kSheetGraphCondExItemSize = 1048;
constexpr uint32_t kSheetGraphCondRecord = 32;
constexpr uint32_t kSheetGraphCondExRecord = 204;
constexpr uint32_t kSheetGraphSlots = 5;
constexpr uint32_t kSheetGraphRecordsAt = 24;
constexpr uint32_t kSheetGraphCondExWordAt = 1044;
constexpr uint32_t kSheetGraphCondExWord = 32;
constexpr uint32_t kSheetColourTableFieldAt = 72;  // in a SheetGraphCondEx: always written 0
constexpr char kSheetCalcCondItem[] = "@SC_CND";
constexpr char kSheetGraphCondItem[] = "@SG_CND";
constexpr char kSheetGraphCondExItem[] = "@SG_CDX";

// 0, or the lookup code when "@SC_CND" is missing or short; an unknown
// calculation code reads as 20.
int sheet_read_calc_cond(uint8_t* out42);
// 0 or the storage code; a missing item is made with these bytes.
int sheet_write_calc_cond(const uint8_t* condition42);
// The five records of "@SG_CND" (an unknown graph type reads as 1) and,
// when asked, those of "@SG_CDX", made with its defaults when missing. 0 or
// the lookup or read code.
int sheet_read_graph_cond(uint8_t* records160, uint8_t* extended1020);
// The five records (extended 0) or the five extended records (1): 0, 48
// when a missing item cannot be made, or the write's code.
int sheet_write_graph_cond(const uint8_t* records, int extended);
// "@SG_CND", then (when given) "@SG_CDX" and its word 32.
int sheet_write_graph_cond_both(const uint8_t* records160, const uint8_t* extended1020);
// The given records with the default extended records.
int sheet_write_graph_cond_defaults(const uint8_t* records160);
// The five default extended records into a 1,020-byte buffer (the bytes
// not listed as defaults are 0).
void sheet_graph_cond_ex_defaults(uint8_t* extended1020);
// Start and Width into "@SG_CDX" (which 1) or "@SG_CND" (which 0): 0; 28
// when one or both are out of range (the other one is written); 4 when the
// item is missing and may not be made (create 0), cannot be made, or a
// write fails.
int sheet_store_start_width(const uint8_t* start, const uint8_t* width, int create, int which);
