#pragma once
// STAND-INS for what the FORMAT editor needs from owners not built yet;
// delete a line here and in the .cpp when its owner lands.
#include <cstdint>

// Owner: the graph functions' colour setting (slot 4 of the statistical
// graphs). Answers -30: nothing set.
int sgraph_format_graph_function(int function);
// Owner: the cell colours of Color Linked spreadsheet graphs (painting
// cells through their colour table and conditional formats). Shows the box
// for code 4 and answers 0: nothing changes.
int sgraph_format_sheet_linked();
