#pragma once
// The value texts the Pie and Bar graphs show, from the editors above the
// graph engine: a list cell's six-character text and the trace's
// 13-character field. The start-up list installs them; until then a text
// is empty.
#include "firmware/number/value/calc_value.h"

// Room every formatter's output needs.
constexpr int kSgraphTextRoom = 128;

struct SgraphFormatServices {
  // As the list editor shows a cell: six characters, fraction form when
  // SETUP byte 42 is 2, an error as " ERROR".
  void (*cell)(const CalcValue* value, char* out);
  // Right-aligned in 13 characters; "ERROR" for an error value.
  char* (*value_13)(const CalcValue* value, char* out);
};
void sgraph_install_format_services(const SgraphFormatServices& services);

void sgraph_format_cell(const CalcValue* value, char* out);
void sgraph_format_13(const CalcValue* value, char* out);
