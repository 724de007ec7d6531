#pragma once
// What the function workers and the string functions ask of the graph layer:
// the pixel test, the stored graph functions and the sequence formulas.
// Tests put fakes into g_expr_graph.
#include <cstdint>

struct ExprGraphServices {
  // 1 set, 0 clear, -1 when no graph screen is set up.
  int (*pixel_test)(int row, int column);
  // The type word of graph function n (1-20) of the bank the reference token
  // names (0x7FF0-0x7FF4); -1 when it does not exist.
  int32_t (*func_type)(uint16_t reference, int n);
  // Its text (at most capacity - 1 bytes and 0): the length, or -1 when missing.
  int (*func_text)(int n, uint8_t* out, int capacity);
  // The formula of a sequence reference token (a(n), b(n+1), ...), as func_text.
  int (*seq_text)(uint16_t reference, uint8_t* out, int capacity);
};
extern ExprGraphServices g_expr_graph;
