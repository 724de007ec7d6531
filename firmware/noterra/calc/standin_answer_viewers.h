#pragma once
// STAND-IN for the list and matrix answer viewers of the table editors,
// which are not built yet: they show nothing and leave the key word as it
// was, which the notebook takes for the viewer's failure. Delete this pair
// and call the viewers when they land.
#include <cstdint>

// List Ans in the list viewer; *key gets the key it was left with.
void notr_view_list_ans(uint32_t* key);
// Mat Ans (mode 1) or Vct Ans (2) in the matrix viewer.
void notr_view_mat_ans(int mode, uint32_t* key);
