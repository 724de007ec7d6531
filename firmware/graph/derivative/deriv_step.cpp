// The step of the central differences and the codes that only make a slope
// undefined.
#include <cstdio>

#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/token/token.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/text/num_text.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFuncPlainDecimal = 51;
constexpr uint8_t kTokenIntegral = 0x8D;
constexpr uint16_t kFinanceFirst = 0xF9A2, kFinanceLast = 0xF9AF;
constexpr int kLowestExponent = -99;
}  // namespace

bool gscr_slope_error_tolerated(uint16_t code) { return solve_error_tolerated(code); }

// The step is a power of ten scaled to the value. With exponent 2 it is 1E-1 in iterative mode (2
// - 3), 1E-6 in plain mode (2 - 8) and 1E2 in any other mode. Zero and error values count as
// exponent 0.
BcdReal gscr_deriv_step(const BcdReal* value, uint8_t mode) {
  BcdReal plain;
  num_func_exact(kFuncPlainDecimal, value, &plain);
  int e = num_is_error_value(&plain) || num_sign(&plain) == kNum3Equal ? 0 : num_exponent(&plain);
  e -= mode == kDerivModeIterative ? 3 : mode == kDerivModePlain ? 8 : 0;
  BcdReal h = {};
  // fixed: a step below 1E-99 lies outside the stored range
  if (e < kLowestExponent) {
    // The failure travels inside the number: 0xF0 marks an error value and the next byte holds its
    // code, which callers read after testing the step. Exponent -95 in plain mode gives -103 and
    // ends here.
    h.bytes[0] = 0xF0, h.bytes[1] = ERR_MATH;
    return h;
  }
  char text[16];
  std::snprintf(text, sizeof text, "1E%d", e);
  return num_real_from_text(text);
}

int gscr_expr_has_iterative_func(const uint8_t* expression) {
  for (const uint8_t* p = expression; p && *p;) {
    if (tok_is_lead_byte(*p)) {
      const uint16_t code = static_cast<uint16_t>(p[0] << 8 | p[1]);
      if (code >= kFinanceFirst && code <= kFinanceLast) return 1;
      // Both bytes are skipped together, so a second byte equal to 0x8D is not mistaken for the
      // integral token.
      p += 2;
      continue;
    }
    if (*p == kTokenIntegral) return 1;
    ++p;
  }
  return 0;
}

uint8_t gscr_deriv_mode(const GraphScreen* screen, int index) {
  const GraphFuncTableEntry* table = graph_func_table(screen);
  // The index is checked before the table is read; a missing table or a bad index falls back to
  // the plain step.
  if (!table || index < 0 || index >= kGraphTableMax) return kDerivModePlain;
  const GraphFuncTableEntry& e = table[index];
  if (e.type & GFT_BUILTIN) return kDerivModePlain;
  return gscr_expr_has_iterative_func(graph_entry_text(&e)) ? kDerivModeIterative : kDerivModePlain;
}
