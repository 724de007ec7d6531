#pragma once
// The twenty-four DIST command bodies: one loop, driven by a row of data a
// command (its form rows, how the family's block is filled, the results
// and how they are shown). A body shows the form, computes on EXE, records
// and stores the results and shows them or draws the graph, until the user
// leaves the form: -1 after QUIT, -2 after EXIT.
#include <cstdint>

#include "firmware/stat/params/stat_params.h"
#include "firmware/statcalc/dist/dist_params.h"

constexpr int kDistRowsMax = 8;
constexpr int kDistFieldsMax = 7;

// Where a block field is filled from: a value slot of StatParams (0-22), a
// real of StatParamsX (kFromX + its byte offset) or a header word.
constexpr int16_t kFromX = 0x100;
constexpr int16_t kFromList1 = -1, kFromList2 = -2, kFromTail = -3;
struct DistField {
  uint8_t at;  // byte offset in the block
  int16_t from;
};

enum DistShow : uint8_t {
  SHOW_ONE,       // one result, "0LIST0" in List mode
  SHOW_THREE,     // Normal C.D and Student-t C.D: p and the two bounds
  SHOW_INV_NORM,  // Inverse Normal: one bound, or two with the Central tail
};

struct DistBodyRow {
  uint16_t code;
  uint8_t func;  // DistFuncTable row that computes; the recorder is func + 24
  uint8_t block_size;
  uint32_t var_rows[kDistRowsMax];
  uint32_t list_rows[kDistRowsMax];
  DistField fields[kDistFieldsMax];
  uint8_t result_at[3];   // the results in the block, in screen order
  uint32_t result_id[3];  // their result ids (Inverse Normal: Left and Right)
  uint8_t label_column;
  uint8_t show;         // DistShow
  uint8_t lists_at;     // the block's ResultList words (SHOW_THREE), else 0
  ResultList lists[3];  // SHOW_THREE: what they are set to
  int32_t labels[3];    // SHOW_THREE: the list screen's heads
  uint8_t save_mask;    // the data lists Save Res must not name
  bool graph;           // DRAW offered: the eight graph bodies
  bool recheck;         // the discrete inverses
};
extern const DistBodyRow kDistBodyRows[24];
// The row of a command code, or null.
const DistBodyRow* stat_dist_row(uint32_t code);

// Runs the body of one DIST command.
int stat_dist_run(const DistBodyRow& row, StatParams* p, StatParamsX* x);

// The form rows of a turn: the Variable or List list, and for Inverse
// Normal on List data with the Central tail the wider Save Res row. The
// count, 0 when the row list is empty.
int stat_dist_form_rows(const DistBodyRow& row, const StatParams* p, uint32_t out[kDistRowsMax]);
// Fills the block from the records as the row says.
void stat_dist_fill_block(const DistBodyRow& row, const StatParams* p, const StatParamsX* x, uint8_t* block);

// What the exit code e of a DRAW does to the graph-valid flag: the new
// flag, or kDistGraphQuit when the body ends with -1. redraw: the graph was
// drawn again from the last execution (no new computation).
constexpr int kDistGraphQuit = -1;
int stat_dist_graph_valid(int e, bool redraw, int valid);

// The DRAW routines of the distribution graphs: the block of the last
// execution and 34 (draw) or 35 (redraw); the graph screen's exit code.
constexpr int kDistDraw = 34, kDistRedraw = 35;
int stat_dist_draw(uint32_t code, void* block, int mode);
