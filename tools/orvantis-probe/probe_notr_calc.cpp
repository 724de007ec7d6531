// The calculation strips' ops of `scene notr`: the run, the display-format
// keys, the answer viewers, the document's answers and the layout of a
// value strip.
#include "tools/orvantis-probe/probe_notr_calc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/number/tuple/tuple_value.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
// Decimal only. Unlike a parser that keeps the old value, this one writes *out even when it
// returns false, so each branch below that uses n parses its own word first.
bool ranged(const std::string& w, long lo, long hi, long* out) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, 10);
  return !w.empty() && !*end && *out >= lo && *out <= hi;
}
void line(const char* name, const std::string& rest) { std::printf("%s -> %s\n", name, rest.c_str()); }
// expr_value_text takes a tuple, so the value's bytes go to the front of a zeroed one and the rest
// stays zero.
std::string value_text(const CalcValue& v) {
  TupleValue t = {};
  std::memcpy(t.b, v.b, sizeof v.b);
  return expr_value_text(&t);
}
// Bounds the parsed word only; it is not compared with the document's strip count here.
constexpr long kMaxIndex = 1000000;
}  // namespace

// Name, word count and ranges are tested together, so a known op with a bad argument falls through
// to the same -1 as an unknown one, before any state is changed.
int probe_notr_calc_op(const std::vector<std::string>& w) {
  if (w.empty()) return -1;
  const std::string& name = w[0];
  long n = 0, key = 0;
  if (name == "run" && w.size() == 2 && ranged(w[1], 0, kMaxIndex, &n)) {
    // The run takes no index argument; the starting strip goes in through g_notr_state, which is
    // not restored afterwards.
    g_notr_state.cur_strip = static_cast<int32_t>(n);
    g_notr_state.cur_strip_y = 0;
    uint32_t next = 0;
    const int index = notr_run_calculations(&next);
    line("run", "key=" + std::to_string(next) + " index=" + std::to_string(index));
  } else if (name == "format" && w.size() == 3 && ranged(w[1], 0, kMaxIndex, &n) && ranged(w[2], 0, 65535, &key)) {
    g_notr_state.cur_strip = static_cast<int32_t>(n);
    line("format", std::to_string(notr_change_answer_format(static_cast<uint32_t>(key))));
  } else if (name == "show" && w.size() == 2 && ranged(w[1], 0, kMaxIndex, &n)) {
    g_notr_state.cur_strip = static_cast<int32_t>(n);
    line("show", std::to_string(notr_show_value()));
  } else if ((name == "ans" || name == "listans") && w.size() == 1) {
    CalcValue v = {};
    name == "ans" ? notr_ans_from_document(&v) : notr_list_ans_from_document(&v);
    line(name.c_str(), value_text(v));
  } else if (name == "matans" && w.size() == 2 && ranged(w[1], 0, 1, &n)) {
    CalcValue v = {};
    // The flag is 1 for the matrix answer and 0 for the vector one, as the notebook's ans_matrix
    // passes it.
    notr_mat_ans_from_document(&v, static_cast<int>(n));
    line("matans", value_text(v));
  } else if (name == "layout" && w.size() == 2 && ranged(w[1], 0, kMaxIndex, &n)) {
    // The value as the document's own readers take it: a damaged reference
    // is an error value, never followed.
    CalcValue v;
    const uint8_t* data = notr_value_strip_read(static_cast<int32_t>(n), &v);
    // A strip of another kind is refused before its bytes are read as an answer record.
    if (!data || notr_strip_kind(static_cast<int32_t>(n)) != kNotrKindValue) return -1;
    AnswerDisplayRecord r;
    // The layout works on a copy of the record, so what it writes there does not reach the strip;
    // width, height and kind are then read from that copy.
    std::memcpy(r.bytes, data + kNotrAnswerRecordAt, sizeof r.bytes);
    // The laid-out text is needed only as a work buffer and is not printed.
    static char text[kNotrAnswerTextSize];
    const int result = notr_layout_answer(&v, &r, text);
    char out[96];
    std::snprintf(out, sizeof out, "%d w=%u h=%u kind=%u", result, notr_answer_get16(r, ANSWER_WIDTH),
                  notr_answer_get16(r, ANSWER_HEIGHT), r.bytes[ANSWER_EXACT_KIND]);
    line("layout", out);
  } else {
    return -1;
  }
  return 0;
}
