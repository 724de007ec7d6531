// The name label of a list entry, its dual-screen mark, the variable of
// X,theta,T and the two parts of a parametric text.
#include <cstdio>
#include <cstring>

#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr uint8_t kPage = 0xE5;  // the graph letters and the inverted relation signs
constexpr uint8_t kLetterR = 0xB2, kLetterX = 0xB3, kLetterY = 0xB4;
constexpr uint16_t kDualBoth = 0xE5B5, kDualRight = 0xE5B6;

struct Relation {
  char plain;
  uint8_t selected;  // second byte on page 0xE5
};

// The relation of a type word: inequalities carry 0x80, their kind in 0x30.
Relation relation_of(uint16_t type) {
  if (!(type & 0x80)) return {'=', 0xB8};
  switch (type & 0x30) {
    case 0x00:
      return {'<', 0xB9};
    case 0x10:
      return {'>', 0xBA};
    case 0x20:
      return {'\x10', 0xBB};
    default:
      return {'\x12', 0xBC};
  }
}
}  // namespace

void graph_func_name_label(int n, int yt_line, int plain, FuncLabel* out) {
  const uint16_t type = graph_func_type(n);
  char* p = out->text;
  const uint16_t cls = type & 0x703;
  auto letter = [&p](uint8_t second) {
    *p++ = static_cast<char>(kPage);
    *p++ = static_cast<char>(second);
  };
  if (cls == 0x100) {
    letter(kLetterY);
  } else if (cls == 0x200) {
    letter(kLetterX);
  } else if (cls == 0x402) {
    letter(kLetterR);
  } else if (cls == 0x401) {
    letter(yt_line ? kLetterY : kLetterX);
    *p++ = 't';
  } else {
    *p++ = '?';
  }
  p += std::snprintf(p, 3, "%d", n);
  const Relation r = relation_of(type);
  if (plain) {
    *p++ = r.plain;
  } else if (graph_func_text_length(n) == 0) {
    *p++ = ':';
  } else if (const uint8_t bit = graph_func_list_app_bit(); bit && graph_func_test_flags(n, bit)) {
    letter(r.selected);
  } else {
    *p++ = r.plain;
  }
  *p = 0;
  out->dual_mark = 0;
  if (kern_is_current_app("@GRAPH") && g_setup_record[SETUP_DUAL_SCREEN] == 0 && graph_func_test_flags(n, 0x40))
    out->dual_mark = graph_func_test_flags(n, 0x80) ? kDualBoth : kDualRight;
}

int graph_func_label_columns(const char* label) {
  int columns = 0;
  for (const char* p = label; *p; p += str_is_lead_byte(static_cast<uint8_t>(*p)) && p[1] ? 2 : 1) ++columns;
  return columns;
}

uint16_t graph_func_var_token(int n) {
  const uint16_t type = graph_func_type(n);
  if (graph_func_is_parametric(type)) return 0x54;  // T
  if ((type & 0x703) == 0x402) return 0xCE;         // theta
  if (graph_func_is_x_based(type)) return 0x59;     // Y
  return 0x90;                                      // the variable X
}

int graph_func_var_mask(uint16_t token) {
  switch (token) {
    case 0x54:
      return 8;
    case 0x59:
      return 2;
    case 0xCE:
      return 4;
    default:
      return 1;
  }
}

void graph_func_text_part(const uint8_t* text, int yt_line, uint8_t* out) {
  // Both parts lie inside the text as its buffer bounds it; the first
  // separator is found with two-byte tokens stepped over whole.
  const int length = str_length_n(reinterpret_cast<const char*>(text), kGraphFuncMaxText + 1);
  int at = 0;
  while (at < length && text[at] != kFuncSeparator) at += str_is_lead_byte(text[at]) ? 2 : 1;
  const int from = yt_line ? (at < length ? at + 1 : length) : 0;
  const int to = yt_line ? length : at;
  std::memcpy(out, text + from, static_cast<size_t>(to - from));
  out[to - from] = 0;
}

void graph_func_line_text(int n, int yt_line, uint8_t* out) {
  uint8_t text[kGraphFuncMaxText + 1];
  graph_func_read_text(n, text);
  if (!graph_func_is_parametric(graph_func_type(n))) {
    std::memcpy(out, text, sizeof text);
    return;
  }
  graph_func_text_part(text, yt_line, out);
}
