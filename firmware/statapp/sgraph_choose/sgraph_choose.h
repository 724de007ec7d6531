#pragma once
// The choice of one drawn statistical graph (or one data series of a Bar
// graph) on the graph itself: a cursor on the graph's characteristic
// point, its name at the top left, UP/DOWN (a vertical Bar's series:
// UP/DOWN, a horizontal one's: LEFT/RIGHT) from graph to graph.
#include <cstdint>

struct GraphScreen;

// Answers of the choice: 0 chosen (EXE), -2 EXIT, -1 QUIT.
constexpr int kChoiceMade = 0, kChoiceExit = -2, kChoiceQuit = -1;

// Among the drawn StatGraphs 1-3; *slot in/out.
int sgraph_choose_graph(GraphScreen* screen, const uint8_t* conds, int* slot);
// With conds: over slots 0-3 (the graph functions of slot 4 report no
// function to choose and are passed over). Without conds: a data series
// 1-3 of the Bar graph whose extended record is bar_ex. *choice in/out.
int sgraph_choose_graph_all(GraphScreen* screen, const uint8_t* conds, const uint8_t* bar_ex, int* choice);
// FORMAT's entry: the only drawn slot at once (answer 0), else the choice.
int sgraph_choose_format_graph(GraphScreen* screen, const uint8_t* conds, int* slot);
