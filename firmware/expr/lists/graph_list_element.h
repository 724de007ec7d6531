#pragma once
// The graph engine's element number for drawing one graph per element of
// a list (SETUP byte 74 bit 4 says the mode is on).
#include <cstdint>

uint16_t graph_list_element_index();
void graph_list_element_set(uint16_t k);
