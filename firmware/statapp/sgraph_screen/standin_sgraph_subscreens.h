#pragma once
// STAND-INS for the sub-screens of the statistical graph screen that are
// not built yet. Each answers -30 (done, carry on) and names its owner;
// delete its line here and in the .cpp when the owner lands.
#include <cstdint>

struct GraphScreen;

// Owner: the statistical graph FORMAT editor.
int sgraph_format_dialog(GraphScreen* screen, uint8_t* conds, uint8_t* extended);
