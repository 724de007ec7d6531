#pragma once
// The graph state that several statistical graph screens share: which
// graph types are drawn, graph slot 4 (the graph functions drawn with the
// statistical graphs) switched on in the stored conditions, and SETUP's
// four graph display options held at 1 while a Pie or Bar graph is drawn.
#include <cstdint>

// 1 when one of slots 0-3 has a non-zero draw flag and the type.
int sgraph_pie_drawn(const uint8_t* conds);
int sgraph_bar_drawn(const uint8_t* conds);
// The first of slots 0-3 whose draw flag is exactly 1 and whose type is
// `type`; -1 when none.
int sgraph_find_drawn_type(const uint8_t* conds, uint16_t type);
// Slot 4's draw flag set to 1 in the caller's records and in the stored
// conditions ("G_CND", or the sheet's): the store's answer.
int sgraph_enable_slot4(uint8_t* conds);
// Direction 0 saves SETUP bytes 28, 29, 30 and 33 and sets them to 1 while
// a Pie or Bar graph is drawn; direction 1 restores the saved bytes.
void sgraph_hold_display_options(const uint8_t* conds, int direction);
