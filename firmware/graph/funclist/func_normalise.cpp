// Every function text brought to the form of the list before it is shown:
// linear text for the linear list, 2-D text for the math list, implied
// brackets written out in both.
#include <cstring>
#include <string>

#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/gscr_state.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr int kBuffer = 2 * kGraphFuncMaxText + 2;  // room for two parts while they are joined

// Token lengths: Xmin's second byte 0 is no end.
size_t length(const uint8_t* text) { return str_length_bytes(text); }

// Splits text at its first separator into xt and yt; false without one.
bool split(const uint8_t* text, uint8_t* xt, uint8_t* yt) {
  graph_func_text_part(text, 0, xt);
  graph_func_text_part(text, 1, yt);
  return length(xt) != length(text);
}

// xt, the separator and yt into out when that stays below `limit` bytes.
bool join(const uint8_t* xt, const uint8_t* yt, uint8_t* out, size_t limit) {
  const size_t a = length(xt), b = length(yt);
  if (a + 1 + b >= limit) return false;
  std::memmove(out, xt, a);
  out[a] = kFuncSeparator;
  std::memcpy(out + a + 1, yt, b + 1);
  return true;
}

bool part_to_linear(uint8_t* part) {
  uint8_t out[kGraphFuncMaxText + 1];
  if (!mathio_linear_text(out, sizeof out, part)) return false;
  std::memcpy(part, out, length(out) + 1);
  return true;
}

// One part into 2-D form for a variable mask, brackets written out.
void part_to_2d(uint8_t* part, uint32_t mask) {
  uint8_t buffer[kGraphFuncMaxText] = {};
  if (length(part) < sizeof buffer) {
    std::memcpy(buffer, part, length(part) + 1);
    if (expr_prepare_buffer(buffer, false, mask)) std::memcpy(part, buffer, length(buffer) + 1);
  }
  graph_func_apply_brackets(part, kFuncTextLimit);
}

uint32_t mask_of(uint16_t type) {
  switch (type & 0x703) {
    case 0x200:
      return 2;
    case 0x402:
      return 4;
    default:
      return 1;
  }
}

// Whether function n's item holds exactly `text` and its terminator (one
// from a memory file may end on a lone lead byte instead).
bool holds(int n, const uint8_t* text) {
  const uint8_t* item = graph_func_text_ptr(n);
  const size_t n_bytes = length(text);
  return item && graph_func_text_length(n) > n_bytes && std::memcmp(item, text, n_bytes) == 0 && item[n_bytes] == 0;
}
}  // namespace

bool graph_expr_to_linear(uint8_t* text, int capacity) {
  uint8_t xt[kBuffer], yt[kBuffer];
  if (!split(text, xt, yt)) {
    if (!part_to_linear(xt) || length(xt) >= static_cast<size_t>(capacity)) return false;
    std::memcpy(text, xt, length(xt) + 1);
    return true;
  }
  if (!part_to_linear(xt) || !part_to_linear(yt)) return false;
  uint8_t joined[kBuffer];
  if (!join(xt, yt, joined, static_cast<size_t>(capacity))) return false;
  std::memcpy(text, joined, length(joined) + 1);
  return true;
}

void graph_func_apply_brackets(uint8_t* text, int limit) {
  int last_divisor = 0, error = 0;
  mathio_bracket_string(text, limit, &last_divisor, &error);
}

// Showing a list rewrites only a text that is not yet in its form: linear
// text is shown as it is, and a text brought into the form once is left as
// it is the next time (its divisors are bracket groups by then).
void graph_funcs_normalise(int mode) {
  for (int n = 1; n <= kGraphFuncCount; ++n) {
    uint8_t text[kBuffer] = {};
    if (!graph_func_read_text(n, text)[0]) continue;
    const uint16_t type = graph_func_read_type(n);
    if (mode == 0) {
      if (mathio_has_structure(text)) {
        graph_expr_to_linear(text, kGraphFuncMaxText);
        graph_func_apply_brackets(text, kFuncTextLimit);
      }
    } else if (graph_func_is_parametric(type)) {
      uint8_t xt[kBuffer], yt[kBuffer];
      if (!split(text, xt, yt)) {
        part_to_2d(text, 8);
      } else {
        part_to_2d(xt, 8);
        part_to_2d(yt, 8);
        join(xt, yt, text, kGraphFuncMaxText);  // a text too long to join stays as it was
      }
    } else {
      part_to_2d(text, mask_of(type));
    }
    if (holds(n, text)) continue;
    gscr_clear_coordval();
    gscr_delete_graph_table();
    graph_func_write(kVarKindGraph, std::to_string(n).c_str(), text, 1);
  }
}
