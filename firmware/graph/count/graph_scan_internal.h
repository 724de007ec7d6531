#pragma once
// The scan of list parts with the token that stopped it, for the counting
// and the tail parser.
#include <cstdint>

// As graph_scan_func_expr; *stop gets the stop token's code (0 at the end
// of the text).
int graph_scan_expr_stop(uint32_t* elements, const uint8_t** text, uint16_t* stop);
