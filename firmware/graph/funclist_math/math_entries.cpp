// The entries of the math list: stepping through the lines, their texts in
// one shared buffer, their measures and labels.
#include <cstring>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_cursor.h"

namespace {
// The one text buffer every measure and draw reads an entry into.
uint8_t g_entry_text[kGraphFuncMaxText + 1];
constexpr int kEmptyWidth = 18, kRowHeight = 24;
constexpr int kMeasureY = kMathMaxHeight;

bool parametric(int n) { return graph_func_is_parametric(graph_func_type(n)); }
}  // namespace

void graph_func_entry_set(GraphFuncListEntry* e, int n) {
  e->n = n;
  e->parametric = parametric(n) ? 1 : 0;
  e->xt_line = e->parametric;
}

int graph_func_entry_next(GraphFuncListEntry* e) {
  if (e->parametric && e->xt_line) {
    e->xt_line = 0;
    return 0;
  }
  if (e->n >= kGraphFuncCount) return 1;
  graph_func_entry_set(e, e->n + 1);
  return 0;
}

int graph_func_entry_prev(GraphFuncListEntry* e) {
  if (e->parametric && !e->xt_line) {
    e->xt_line = 1;
    return 0;
  }
  if (e->n <= 1) return 1;
  graph_func_entry_set(e, e->n - 1);
  e->xt_line = 0;  // the last line of a parametric function
  return 0;
}

const uint8_t* graph_func_entry_text(const GraphFuncListEntry* e) {
  graph_func_line_text(e->n, e->parametric && !e->xt_line ? 1 : 0, g_entry_text);
  return g_entry_text[0] ? g_entry_text : nullptr;
}

// The measure as the editor's layout makes it (a text higher than a row
// grows by one); false when the text does not lay out.
static bool measure_box(const uint8_t* text, MathBox* box) {
  if (!text || !text[0] || str_length_bytes(text) >= kMathBufferSize) return false;
  MathBufferScope scope(text);
  mathio_layout_reset();
  const uint8_t* end = mathio_layout(text, box, 0, kMeasureY);
  if (!end || *end != 0) return false;
  if (box->height > kRowHeight) ++box->height;
  return box->height <= kMathMaxHeight;
}

void graph_func_text_size(const uint8_t* text, int* width, int* height) {
  MathBox box = {};
  if (!measure_box(text, &box)) {
    *width = kEmptyWidth;
    *height = kRowHeight;
    return;
  }
  *width = box.width;
  *height = box.height < kRowHeight ? kRowHeight : box.height;
}

int graph_func_entry_height(const GraphFuncListEntry* e) {
  int w = 0, h = 0;
  graph_func_text_size(graph_func_entry_text(e), &w, &h);
  return h;
}

void graph_func_entry_measure(GraphFuncListEntry* e, int plain) {
  int w = 0, h = 0;
  graph_func_text_size(graph_func_entry_text(e), &w, &h);
  e->width = w;
  e->height = h;
  FuncLabel label;
  graph_func_name_label(e->n, e->parametric && !e->xt_line ? 1 : 0, plain, &label);
  std::memcpy(e->label, label.text, sizeof e->label);
  e->label_width = graph_func_label_columns(label.text) * kCellWidth;
  e->dual_mark = label.dual_mark == 0 ? 0 : (label.dual_mark == 0xE5B5 ? 1 : 2);
}

int graph_func_text_baseline(const uint8_t* text, int top_y) {
  MathBox box = {};
  MathBox line = {};
  static const uint8_t kOneLine[] = {'0', 0};
  if (!measure_box(text, &box) || !measure_box(kOneLine, &line)) return top_y;
  // The label is a one-line text whose reference line is the text's.
  return top_y + math_box_above(box) - math_box_above(line);
}
