#pragma once
// The key loop of a calculation's result screen: scrolling over the rows,
// COPY on regressions, DRAW, V-Window and SET UP, with the menus saved and
// put back. Two flavours: the list editor's screen and the graph screen's.

// The result screen of a kind; the answer is the calculation screen's code.
int sgraph_result_screen(int kind, bool from_graph);
