// The formula of a regression or of a graph function stored into a graph
// function.
#include <cstring>
#include <initializer_list>

#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regcopy.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_regression_formula.h"

namespace {
constexpr uint8_t kStyleNormal = 2;

bool current(std::initializer_list<const char*> folders) {
  for (const char* f : folders)
    if (kern_is_current_app(f)) return true;
  return false;
}

// SETUP byte 83 = 0: the text in the 2-D form the math input keeps; a
// text that does not convert is kept as it is.
void to_input_form(uint8_t* text) {
  if (g_setup_record[SETUP_INPUT_MODE] != 0) return;
  uint8_t converted[kRegressionFormulaSize];
  std::memcpy(converted, text, sizeof converted);
  if (expr_prepare_buffer(converted, false, 0) > 0) std::memcpy(text, converted, sizeof converted);
}

// The Graph application's copy of function `source` into `destination`.
int copy_function(int source, int destination, uint16_t type, int flag) {
  static uint8_t text[kRegressionFormulaSize + 1];
  std::memset(text, 0, sizeof text);
  const int n = source > 0 ? source : -source;
  // A parametric function's two parts stay joined by their separator.
  graph_func_read_text(n, text);
  text[kRegressionFormulaSize - 1] = 0;
  if (text[0] && expr_prepare_buffer(text, false, 0) == 0) return kRegCopyBadData;
  uint8_t style = graph_func_read_style(destination);
  if (style == 0) style = kStyleNormal;
  if (str_length_n(reinterpret_cast<char*>(text), static_cast<int>(sizeof text)) >=
      static_cast<int>(kRegressionFormulaSize))
    return kRegCopyMemory;
  if (const int e = graph_func_set_text(text, destination, flag ? GraphClear::light : GraphClear::full)) return e;
  graph_func_set_type(destination, type);
  graph_func_change_flags(destination, 0, GFUNC_SEL_GRAPH);
  graph_func_set_style(destination, style, 1);
  if (source < 0) graph_func_set_default_type(g_setup_record[SETUP_GRAPH_TYPE]);
  return 0;
}
}  // namespace

int sgraph_regression_to_function(int source, int destination, uint16_t type, int flag) {
  if (kern_is_current_app("@GRAPH")) return copy_function(source, destination, type, flag);
  if (!current({"@STAT", "@SSHEET", "@D-LOG4", "@D-LOG5", "@PICTPLT"})) return kRegCopyBadSetting;
  uint8_t text[kRegressionFormulaSize];
  // A formula that does not fit is refused before anything is written.
  if (sgraph_regression_formula_from_results(source, text, sizeof text) < 0) return kRegCopyMemory;
  to_input_form(text);
  return graph_func_store_entry(text, destination, 0, 0, 1);
}
