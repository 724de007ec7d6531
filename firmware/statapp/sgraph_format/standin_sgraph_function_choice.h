#pragma once
// STAND-IN for the graph screen's choice among the drawn graph functions
// (mode 30101), which the FORMAT editor's walk over the graph slots enters
// at slot 4; its owner, the graphing subsystem's function choice, is not in
// the tree. Delete this file and switch its caller when it lands.

// The chosen function's number, or -25/-24 to go on at the first/last drawn
// slot, -2/-1 for EXIT/QUIT; answers -30 here: nothing chosen.
int sgraph_choose_graph_function();
