#pragma once
// The statistical graph screen: the list editor's command dispatcher, the
// graph entry that checks, computes and draws StatGraph1-3 and the
// regression graph, and the screen's key loop (calculations on the graph's
// data, graph functions, zoom, sketch, scroll, V-Window, SET UP, FORMAT,
// trace, the Pie toggle) until a screen code goes back to the list editor.
// Firmware thread only; one graph screen at a time.
#include <cstdint>

struct GraphScreen;

// Screen codes of the graph screen and its sub-screens.
enum SgraphScreenCode : int {
  kSgLeft = -21,       // EXIT, AC/ON, a settings screen left normally
  kSgCancelled = -22,  // QUIT, a cancelled choice
  kSgToggle = -23,     // the graph-result toggle with no result held
  kSgPrevious = -24,
  kSgNext = -25,
  kSgRebuild = -27,  // V-Window or SET UP changed something
  kSgDraw = -28,
  kSgCalcBreak = -29,
  kSgCarryOn = -30,
  kSgReported = 0,  // an error was shown in the error box
  kSgFormatFirst = 101,
  kSgFormatTrace = 102,
  kSgFormatLast = 103,
};

// Graph kinds of the drawn graphs.
enum SgraphKind : int { kKindNone = 0, kKindOneVar = 1, kKindTwoVar = 2, kKindPieBar = 3 };

int sgraph_stat_command(uint32_t command, int flag);
int sgraph_run_calc(int code);
int sgraph_show_graphs(int mode, uint8_t* conds, uint8_t* extended);
int sgraph_graph_entry(uint8_t* extended, uint8_t* conds, int* error, int mode);
int sgraph_graph_screen(uint8_t* extended, GraphScreen* screen, int* error, uint8_t* conds, int kind);

// 0 with *kind; 30 mixed kinds (or a Pie or Bar with another graph), 71
// none of slots 1-3 drawn, 2 a drawn type outside the kinds.
int sgraph_check_kinds(const uint8_t* conds, int* kind);
// 0, or 87 when a drawn Pie chart's result list is its data list.
int sgraph_check_pie_store(const uint8_t* extended, const uint8_t* conds);
// The kind of a graph type: 1, 2, 3, or 0 outside the kinds.
int sgraph_kind_of_type(uint16_t type);
// The empty graph screen with the display options and view window.
int sgraph_prepare_screen(GraphScreen* screen);
void sgraph_show_link_icon();
// 1 for the types whose colours follow Color Link: 1, 2, 3, 4, 8, 30, 31.
int sgraph_type_links_colour(uint16_t type);
// The Color Link icon shown when a drawn graph of slots 0-3 links colours.
void sgraph_link_icon_by_conds(const uint8_t* conds, const uint8_t* extended);
int sgraph_redraw_graphs(GraphScreen* screen, uint8_t* conds, uint8_t* extended);
int sgraph_zoom(uint32_t key, uint8_t* conds, uint8_t* extended);
int sgraph_sketch(uint32_t key, uint8_t* conds);
