#pragma once
// What the SET screen's menu codes do to the graph being edited, apart from
// the popups: the graph type (with its Color Link mode), Frequency 1, the
// mark, Outliers, the pie and bar settings and the Color Link.
#include <cstdint>

// Writes type `type` into the block, the link mode of the extension record
// following the change first.
void stat_graph_set_type(uint8_t* block, uint8_t* ext, uint16_t type);
// Applies code `code` to the graph's block and extension record; false for
// a code that is not one of these (the list and colour popups among them).
bool stat_set_apply_code(uint32_t code, uint8_t* block, uint8_t* ext);
// Where the number of the list popup that code `code` opens is stored:
// true with the record (0 block, 1 extension record) and the word.
bool stat_set_list_target(uint32_t code, int* record, int* word);
