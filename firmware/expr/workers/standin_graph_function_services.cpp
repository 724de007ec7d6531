// STAND-IN for the graph layer's functions, formulas and pixel test until
// graphing lands: no graph screen and no stored function or formula.
// Delete this file when graphing provides these entries.
#include "firmware/expr/workers/graph_function_services.h"

namespace {
int no_screen(int, int) { return -1; }
uint32_t no_function(int) { return 0; }
const uint8_t* no_text(int) { return nullptr; }
int no_formula(uint16_t, uint8_t*, int) { return -1; }
}  // namespace

ExprGraphServices g_expr_graph = {no_screen, no_function, no_text, no_formula};
