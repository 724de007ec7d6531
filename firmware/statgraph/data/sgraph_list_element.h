#pragma once
// One element of a list as the statistical graphs read it.
#include <cstdint>

// Element `index` (from 1) of the list (list-file code, number) into out
// (12 bytes): 0 with its real part or, for an element that is an error
// value, that value; 25 for a complex element; 4 when it cannot be read.
int sgraph_list_element(uint8_t code, uint8_t number, uint32_t index, uint8_t* out);
