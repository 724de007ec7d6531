#pragma once
// FORMAT (SHIFT+5) on the statistical graph screen: the colours and paint
// styles of one drawn graph chosen in the colour chooser or the row popup
// and stored per element (DCLIST items with Color Link off, the data's
// colour companions with it on) and in the graph's extended record.
#include <cstdint>

struct GraphScreen;

// Answers: -30 nothing more to do, -21 a row popup left without a change,
// -1 / -2 the graph choice cancelled, 102 rebuild the screen, 77 no data,
// 0 after an error box, 48 a companion not made, or another error code.
int sgraph_format_dialog(GraphScreen* screen, uint8_t* conds, uint8_t* extended);

// Scatter and xyLine of slot s (1-3): 0 stored, -21 chooser cancelled,
// 102 the sheet could not be saved, or an error code after its box.
int sgraph_format_xy(uint8_t* extended, uint8_t* sheet_records, int slot, uint8_t* conds, uint8_t* sheet_extended);

// The drawn Bar graph: the answer of sgraph_format_bar, or -22 after the
// box when its first data element cannot be read.
int sgraph_format_bar_all(uint8_t* extended, GraphScreen* screen, uint8_t* conds);
// One series of the Bar graph of `slot`: -12 stored, 0 left without
// storing, -21 the question answered No, -24 / -25 the pointer left the
// graph, or an error code after its box.
int sgraph_format_bar(uint8_t* extended, GraphScreen* screen, uint8_t* conds, int slot, uint32_t bars, int series_count,
                      uint8_t first_list);

// The outcome of a store as the editors answer it: the box for the code
// (1 a break: its box and 0; 48: the box for 4 and 48), the code.
int sgraph_format_failed(int code);
// The condition records written back: "G_CND" and "G_CNDEX" for a graph
// of lists; for a spreadsheet graph bytes 16-30 of the slot's extended
// record into its "@SG_CDX" record (38 bytes further on) and the sheet's
// graph items written. false after the box for code 4.
bool sgraph_format_write_conds(const uint8_t* conds, const uint8_t* extended, int slot);
// A spreadsheet graph's records readable: true, else false after the box
// for code 4.
bool sgraph_format_sheet_readable();
// The "@SG_CND" records as sgraph_format_sheet_readable last read them.
const uint8_t* sgraph_format_sheet_records();
// Finish's save of a spreadsheet graph's sheet: 0, or the code after its
// box; 0 at once for a graph of lists.
int sgraph_format_save_sheet(const uint8_t* ex);
