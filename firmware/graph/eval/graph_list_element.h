#pragma once
// The element of a list-valued graph being drawn. While SETUP byte 74 bit 4
// is set the evaluator picks this element of every list it meets, so that
// one evaluation draws one graph of the list.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

uint16_t graph_list_element_index();
void graph_list_element_set(uint16_t k);

// When value is a list: element k (1-based) into result, the list's work
// block released, and its element count returned; a k outside the list
// gives the error value 16. Any other value is copied as it is (result 0).
uint32_t graph_list_element(CalcValue* result, uint32_t k, CalcValue* value);
