#pragma once
// STAND-INS for what the FORMAT editor needs from owners not built yet;
// delete a line here and in the .cpp when its owner lands.
#include <cstdint>

// Owner: the graph functions' colour setting (slot 4 of the statistical
// graphs). Answers -30: nothing set.
int sgraph_format_graph_function(int function);
