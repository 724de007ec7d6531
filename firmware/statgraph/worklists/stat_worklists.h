#pragma once
// The work lists of the statistical graphs and the statistics commands, all
// list items of "main" that users cannot reach by name:
//   STAT(10s+k) (list-file code 255)  graph slot s (0-4): k 0, 1, 2 results,
//                                     5, 6 the drawn points, 7-9 extras
//   DCLIST0-77  (code 252)            per-point colours of the graphs
//   APST0-4     (code 251)            work lists of the statistics commands
//   SSHEET00-09 (code 253)            lists removed at every application start
//   lists 27-43 of list files 0-6     the spreadsheet's copies of cell ranges
// Every deletion takes the list's colour companion ("C" + name) with it when
// that name fits 8 bytes; an absent list or companion is skipped. Nothing
// here reports an error or shows a box, and running any of it twice changes
// nothing the second time.
#include <cstdint>

constexpr uint8_t kStatListFileStat = 255;
constexpr uint8_t kStatListFileSheetStart = 253;
constexpr uint8_t kStatListFileApst = 251;
constexpr int kStatGraphSlotsDrawn = 4;  // slots 0-3

// STAT(10s+k) for k 0, 1, 2, 5, 6.
void sgraph_delete_slot_lists(int slot);
// STAT(10s+k) for k 7, 8, 9 of slots 0-3.
void sgraph_delete_slot_extra_lists();
// Slots 0-3 in order, their extras, then DCLIST0-77 (no companions). Run when
// a graph or calculation ends and when a value is stored or the graph mode set.
void sgraph_delete_stat_lists();
// APST0-4.
void sgraph_delete_apst_lists();
// Lists 27-43 of list files 0-6 (list number outer, file inner).
void sgraph_delete_sheet_work_lists();
// The application-start set: STAT n then APST n for n 0-99, then SSHEET0 n
// for n 0-9.
void sgraph_delete_all_work_lists();

// Element counts of STAT(10s), STAT(10s+1), STAT(10s+2); 0 when absent.
uint32_t sgraph_slot_dim0(int slot);
uint32_t sgraph_slot_dim1(int slot);
uint32_t sgraph_slot_dim2(int slot);
// Elements 1 and 2 of STAT(10s) into first and second (12 bytes each): the
// first non-zero code of the two reads (4 unreadable, 25 complex), else 0.
int sgraph_read_slot_pair(int slot, uint8_t* first, uint8_t* second);
// Element i of STAT(10s+1), with the same codes.
int sgraph_read_slot_list1_element(int slot, uint32_t index, uint8_t* out);

// 1 for the error codes that stop a statistics calculation (break, memory,
// 16, No Data, Improper Number of Elements, Not Enough Elements); 0 for codes
// kept as an error value in the result.
int sgraph_is_fatal_error(uint32_t code);
