#pragma once
// Choosing the graph a command works on: which graphs each command accepts,
// stepping between them (list-valued functions by element first), the
// search for a point of a graph on the screen, and the selection loop in
// which the chosen graph blinks in its highlight colour, driven by a
// one-second timer that queues the tick key 1021.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/kernel/keys/key_read.h"

// The selection's result: entry and element (from 1) of the first graph,
// then of the second (two-graph commands only).
struct GscrSelection {
  uint32_t index1, sub1, index2, sub2;
};

// The type bits a command accepts and those it refuses.
struct GscrCommandMask {
  uint32_t accepted, excluded;
};
GscrCommandMask gscr_command_masks(uint32_t command);
// Whether an entry may be chosen for a command.
bool gscr_entry_eligible(const GraphFuncTableEntry* entry, uint32_t command);

// The first eligible entry (element 1) after the flags are refreshed and
// the graphs counted: 0, or 1 when none is eligible.
int gscr_first_eligible(GraphScreen* screen, uint32_t command, int* index, int* sub);
// The next (any key but UP) or previous eligible graph: 0, 1 when the step
// wrapped from the last graph to the first, -1 from the first to the last.
// The integral's limit phases (302, 346) do not move.
int gscr_step_graph(GraphScreen* screen, int* index, int* sub, uint32_t key, uint32_t command);
// One step without the eligibility test; the same wrap results.
int gscr_step_graph_once(const GraphScreen* screen, int* index, int* sub, bool up);
// A point of the graph inside the graph area into *column and *row: 0 when
// one is found or the graph is defined somewhere off the area, 1 when it is
// nowhere defined over the window (0 for MODIFY), -1 after an evaluation
// error was shown.
int gscr_find_visible_point(GraphScreen* screen, int32_t* column, int32_t* row, int index, int sub, uint32_t command);

// The highlight of a graph: a plain entry's colour XOR 7 (6 for colour 0);
// element `sub` of a list-valued entry takes its colour from the cycle
// 1, 4, 2, 5, 0 first.
uint8_t gscr_highlight_colour(const GraphFuncTableEntry* entry, int sub);
// The list-cycle colour (or the entry's own) before the XOR.
uint8_t gscr_graph_colour(const GraphFuncTableEntry* entry, int sub);

// The selection loop: 0 with *selection written, or a loop result (-1, -2,
// -6 no eligible graph, -11, -14, 377, 31062, or an action code). The mask
// command -1 takes the masks of an unknown command.
int gscr_select_graph(GraphScreen* screen, GscrSelection* selection, uint32_t command, int32_t mask_command,
                      uint32_t start_key);

// The expression handles of the table reloaded from the function items
// (and the program graphs), as the items may have moved.
void gscr_refresh_func_flags(GraphScreen* screen);
// A 4-bit layer over the graph area (flag bit 7: the left 192 columns).
void gscr_draw_layer(const uint8_t* layer, uint32_t flags);
// Every graph drawn once more with the formula line off: 0 or its error.
int gscr_redraw_graphs_plain(GraphScreen* screen);
// Set by a trace scroll: the next selection redraws the graphs first.
extern uint8_t g_gscr_redraw_request;

// The blink timer: slot 7 of the firmware timers (host id 1007), 1000 ms,
// its handler queues the tick key (on the host's thread).
constexpr uint32_t kGscrBlinkKey = KEY_BLINK_TICK;
constexpr int32_t kGscrBlinkSlot = 7;
void gscr_blink_timer_start();
void gscr_blink_timer_stop();
void gscr_blink_tick();
