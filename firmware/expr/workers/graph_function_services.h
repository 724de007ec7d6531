#pragma once
// What the function workers, the function references and the string
// functions ask of the graph layer: the pixel test, the stored graph
// functions and the sequence formulas. Tests put fakes into g_expr_graph.
#include <cstdint>

struct ExprGraphServices {
  // 1 set, 0 clear, -1 when no graph screen is set up.
  int (*pixel_test)(int row, int column);
  // The type word of graph function n (1-20); 0 when it does not exist.
  uint32_t (*func_type)(int n);
  // Its text (0-terminated, a parametric one Xt, 0xF6, Yt), or null.
  const uint8_t* (*func_text)(int n);
  // The formula of a sequence reference token (a(n), b(n+1), ...) into out
  // (at most capacity - 1 bytes and 0): its length, or -1 when missing.
  int (*seq_text)(uint16_t reference, uint8_t* out, int capacity);
};
extern ExprGraphServices g_expr_graph;
