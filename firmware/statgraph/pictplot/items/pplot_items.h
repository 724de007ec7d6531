#pragma once
// Picture Plot's items of "@PICTPLT": the calculation conditions "@SC_CND"
// (42 bytes: a code word, then the one-variable X and frequency ranges and
// the two-variable X, Y and frequency ranges), the graph conditions
// "@SG_CND" (Start and Width, five 32-byte graph records at 24), the
// extended graph conditions "@SG_CDX" (Start and Width, five 200-byte
// extended records at 24, a word at 1024) and the settings "SETUP" (32
// bytes). A range is two cell references of 8 bytes; in Picture Plot the
// column word names a PGRAPH list (list file 250) and the row word an
// element. Every field is written little-endian byte by byte. Results are
// 0 or a code; firmware thread only.
#include <cstdint>

#include "firmware/statgraph/pictplot/items/pplot_state.h"

constexpr char kPplotFolder[] = "@PICTPLT";
constexpr char kPplotCalcCondItem[] = "@SC_CND";
constexpr char kPplotGraphCondItem[] = "@SG_CND";
constexpr char kPplotGraphCondExItem[] = "@SG_CDX";
constexpr char kPplotSetupItem[] = "SETUP";

constexpr uint32_t kPplotCalcCondSize = 42;
constexpr uint32_t kPplotGraphCondItemSize = 184;
constexpr uint32_t kPplotGraphCondExItemSize = 1028;
constexpr uint32_t kPplotSetupSize = 32;
constexpr uint32_t kPplotGraphRecord = 32;
constexpr uint32_t kPplotGraphRecordEx = 200;
constexpr uint32_t kPplotSlots = 5;
constexpr uint32_t kPplotRecordsAt = 24;
constexpr uint32_t kPplotRecordsSize = kPplotSlots * kPplotGraphRecord;      // 160
constexpr uint32_t kPplotRecordsExSize = kPplotSlots * kPplotGraphRecordEx;  // 1,000
constexpr uint32_t kPplotExWordAt = 1024;
constexpr uint32_t kPplotExWord = 32;
constexpr uint32_t kPplotStartAt = 0, kPplotWidthAt = 12;

// "@SC_CND" fields: the code word, then the ranges.
constexpr uint32_t kPplotOneXAt = 2, kPplotOneFreqAt = 10;
constexpr uint32_t kPplotTwoXAt = 18, kPplotTwoYAt = 26, kPplotTwoFreqAt = 34;
// An extended record: the colour-table field, always written 0 (the colour
// table is reached through the sheet editor's state, never stored).
constexpr uint32_t kPplotColourTableAt = 68;
// The PGRAPH lists: X, Y, time and colour of each point.
constexpr uint8_t kPgraphFile = 250;
constexpr uint8_t kPgraphX = 0, kPgraphY = 1, kPgraphTime = 2, kPgraphColour = 3;
// The calculation's lists of the current list file.
constexpr uint8_t kPplotListX = 46, kPplotListY = 47, kPplotListFreq = 48;

// "SETUP": Plot Color, Plot Type, Start, Step, six zero bytes.
constexpr uint32_t kPplotSetupColourAt = 0, kPplotSetupTypeAt = 1;
constexpr uint32_t kPplotSetupStartAt = 2, kPplotSetupStepAt = 14;

enum PplotItemCode : int {
  PPLOT_BREAK = 1,
  PPLOT_NO_MEMORY = 4,
  PPLOT_RANGE = 28,
  PPLOT_NOT_MADE = 48,
};

// "@SC_CND" into 42 bytes: 0, or the lookup code when it is missing or
// short. A code outside 9-21, 25, 26, 0xFFFF and 0xFFFE reads as 20.
int pplot_read_calc_cond(uint8_t* out42);
// Writes "@SC_CND", made with these bytes when missing: 0 or the code.
int pplot_write_calc_cond(const uint8_t* condition42);
// The five graph records of "@SG_CND" (a type outside 0-18, 20, 25, 26,
// 30-32 reads as 1) and, when `extended` is given, the five extended
// records of "@SG_CDX", made with the defaults when missing.
int pplot_read_graph_cond(uint8_t* records160, uint8_t* extended1000);
// The records (160 bytes) into "@SG_CND" and/or the extended records
// (1,000 bytes) into "@SG_CDX"; a missing item is made first with Start and
// Width of the stored view window (48 when that fails).
int pplot_write_graph_cond(const uint8_t* records160, const uint8_t* extended1000);
// "@SG_CND", then when given "@SG_CDX" and its word 32.
int pplot_write_graph_cond_both(const uint8_t* records160, const uint8_t* extended1000);
// The records with the default extended records.
int pplot_write_graph_cond_defaults(const uint8_t* records160);
// The five default extended records into 1,000 bytes.
void pplot_graph_cond_ex_defaults(uint8_t* extended1000);
// Start and Width into "@SG_CND" (extended 0) or "@SG_CDX" (1), the item
// made zero-filled when missing (4 when it cannot be): 0 both written; 28
// when one or both lie out of range (-1e98 < Start < 1e98, 0 <= Width <
// 1e98), the other one written; 4 when a write fails.
int pplot_store_start_width(const BcdReal* start, const BcdReal* width, int extended);

// The two-variable ranges of "@SC_CND" into lists 46, 47 and 48 of the
// current list file and a StatCalcCond (12 bytes) over them: the code kept,
// Frequency 0 when its range is unset or for SinReg and LogisticReg. The
// first failing copy answers its code.
int pplot_calc_lists(const uint8_t* condition42, uint8_t* stat_condition12);
// A range of one PGRAPH list into list `list` of the current list file
// (deleted first with its colour list), element by element with the break
// polled: 0; 1 break; 4 an element that cannot be read or stored. After a
// failure the list is gone.
int pplot_copy_range_to_list(const uint8_t* range8, uint8_t list);
// "@SC_CND" read, the lists built and the regression run on them.
int pplot_regression_results();

// The 32 bytes of "SETUP" from the state.
void pplot_setup_record(uint8_t* out32, const PictPlotState& state);
// The running state's settings into "SETUP", written in place (made only
// when missing). A failure shows the memory error box and keeps the item
// as it was.
void pplot_write_setup();

// The graph screen's stores in Picture Plot: the code of a StatCalcCond
// into "@SC_CND", and the draw and type words of slot 0 of five
// StatGraphCond records into the slot-0 record of "@SG_CND".
int pplot_store_calc_cond(const uint8_t* stat_condition);
int pplot_store_graph_conds(const uint8_t* stat_records);
