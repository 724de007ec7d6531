// What the function workers and string functions ask of graphing: the
// stored graph functions and sequence formulas, and the pixel test.
#include <cstring>

#include "firmware/graph/glue/expr_graph_slots.h"

#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/graph/eval/graph_list_element.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/glue/graph_pixel_test.h"
#include "firmware/graph/glue/recur_tokens.h"
#include "firmware/graph/recur/recur_items.h"
#include "firmware/graph/state/recur_formulas.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"

namespace {
uint32_t func_type(int n) { return graph_func_read_type(n); }

// A copy that always ends inside its buffer, whatever the item holds.
const uint8_t* func_text(int n) {
  static uint8_t text[kGraphFuncMaxText + 1];
  if (!graph_func_text_ptr(n)) return nullptr;
  return graph_func_read_text(n, text);
}

// a(n), b(n), c(n) in any order name formula 1, 2, 3.
int formula_of(uint16_t reference) {
  if (reference >= 0xF912 && reference <= 0xF914) return 3;
  if (reference >= 0x7FA7 && reference <= 0x7FA9) return 2;
  if (reference >= 0x7FA0 && reference <= 0x7FA2) return 1;
  return 0;
}

int seq_text(uint16_t reference, uint8_t* out, int capacity) {
  const int k = formula_of(reference);
  if (k == 0 || capacity < 1 || !recur_formula_text_ptr(k)) return -1;
  uint8_t text[kGraphFuncMaxText + 1];
  recur_formula_read_text(k, text);
  // Measured token by token (Xmin's second byte is 0) and cut on a token's
  // edge: a cut inside a two-byte token would let the reader step over the
  // terminator.
  const int room = capacity < static_cast<int>(sizeof text) ? capacity : static_cast<int>(sizeof text);
  text[room - 1] = 0;
  const int length = str_length_n(reinterpret_cast<const char*>(text), room);
  std::memcpy(out, text, static_cast<size_t>(length));
  out[length] = 0;
  return length;
}

int recursion_value(uint16_t token, CalcValue* out) {
  const uint16_t code = recur_token_code(token);
  if (code == 0) return ERR_SYNTAX;
  std::memset(out->b, 0, sizeof out->b);
  return recur_value_read(code, out->b);
}
}  // namespace

void graph_install_expr_services() {
  g_expr_graph = {
      graph_pixel_test,     func_type, func_text, seq_text, recursion_value, vwin_read_value, graph_list_element_index,
      vwin_zoom_factor_read};
}
