#pragma once
// The dispatch that draws the enabled graphs of slots 0-3 by type, each
// with its label in the top-left corner.
#include <cstdint>

struct GraphScreen;

// conds: the five condition records; extended: the five extended records
// or null (Pie and Bar graphs are then not drawn). 0 when every enabled
// graph was drawn, else the code of the first plotter that failed (the
// graphs drawn before it stay).
int sgraph_draw_graphs(GraphScreen* screen, const uint8_t* conds, const uint8_t* extended);
// The name of the graph of a slot, from conds[slot] or the single record
// given (one of them non-null): "StatGraph"n (Picture Plot: "Plot"), or
// "Regression" for slot 0; nothing for Pie and Bar graphs or while graph
// functions are drawn with the graphs (SETUP byte 33).
void sgraph_draw_graph_label(const uint8_t* conds, int slot, const uint8_t* single, uint8_t colour);
// The colour of a drawn graph's label; `colour` when the type has none of
// its own.
uint8_t sgraph_label_colour(const uint8_t* extended, int slot, const uint8_t* cond, uint8_t colour);
