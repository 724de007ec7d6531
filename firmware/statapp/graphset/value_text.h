#pragma once
// The value texts of the graph settings rows: list numbers and marks.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

// "List" and the number; 0 reads "1" when `zero_is_one` (a Frequency of
// the constant 1), "None" otherwise (the optional lists).
void stat_graph_list_text(uint16_t list, bool zero_is_one, MsgText* out);
// The mark character of Mark Type 0, 1 or 2 (others as 0).
void stat_graph_mark_text(uint16_t mark, MsgText* out);
