#pragma once
// The choice of one drawn statistical graph (or one data series of a Bar
// graph) on the graph itself: a cursor on the graph's characteristic
// point, its name at the top left, UP/DOWN (a vertical Bar's series:
// UP/DOWN, a horizontal one's: LEFT/RIGHT) from graph to graph.
#include <cstdint>

struct GraphScreen;

// Answers of the choice: 0 chosen (EXE), -2 EXIT, -1 QUIT, -27 after a
// changed V-Window; -6 no graph function to choose, 42 past the first
// function, 43 past the last (the walk over the slots goes on).
constexpr int kChoiceMade = 0, kChoiceExit = -2, kChoiceQuit = -1, kChoiceRebuild = -27, kChoiceNoFunction = -6;
constexpr int kPastFirstFunction = 42, kPastLastFunction = 43;

// Among the drawn StatGraphs 1-3; *slot in/out.
int sgraph_choose_graph(GraphScreen* screen, const uint8_t* conds, int* slot);
// With conds: over slots 0-4, slot 4 handing the choice of one graph
// function to the graph engine (FORMAT's functions): a function chosen
// there answers its number (1-20) with *choice 4. Without conds: a data
// series 1-3 of the Bar graph whose extended record is bar_ex. *choice
// in/out.
int sgraph_choose_graph_all(GraphScreen* screen, const uint8_t* conds, const uint8_t* bar_ex, int* choice);
// FORMAT's entry: the only drawn slot at once (answer 0), also when the
// other one is slot 4 without a function to format; else the choice.
int sgraph_choose_format_graph(GraphScreen* screen, const uint8_t* conds, int* slot);
// The choice of one graph function drawn with the statistical graphs
// (slot 4) that FORMAT may take, on the functions' value screen with the
// cursor at column 192, entered with UP (on the last function) or DOWN (on
// the first); EXE or X,theta,T chooses. The chosen function's number
// (1-20); 42 UP past the first, 43 DOWN past the last, -6 when none can be
// chosen; -1 QUIT, -27 after a changed V-Window, -2 EXIT or any other key
// that ended it.
int sgraph_choose_function(GraphScreen* screen, uint32_t key);
