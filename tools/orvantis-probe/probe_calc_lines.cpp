#include "tools/orvantis-probe/probe_calc_lines.h"

#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Program text with `\xHH` for a raw byte: the text between escapes goes
// through the program-text reader, the bytes are put in as they stand.
bool line_tokens(const std::string& line, std::vector<uint8_t>* tokens) {
  tokens->clear();
  std::string text;
  auto flush_text = [&] {
    std::vector<uint8_t> part;
    if (!expr_line_tokens(text, false, &part)) return false;
    tokens->insert(tokens->end(), part.begin(), part.end() - 1);  // without the end byte
    text.clear();
    return true;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    int hi = -1, lo = -1;
    if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size()) hi = hex_digit(line[i + 2]), lo = hex_digit(line[i + 3]);
    if (hi < 0 || lo < 0) {
      text += line[i];
      continue;
    }
    if (!flush_text()) return false;
    tokens->push_back(static_cast<uint8_t>(hi << 4 | lo));
    i += 3;
  }
  if (!flush_text()) return false;
  tokens->push_back(0);
  return true;
}

}  // namespace

bool probe_calc_line(const std::string& line, bool exact, std::string* text) {
  std::vector<uint8_t> tokens;
  if (!line_tokens(line, &tokens)) return false;
  g_break_request = 0;
  TokCursor cursor;
  Token token;
  TupleValue value;
  const int ret = expr_run_core(tokens.data(), kExprAnyKind, &value, &cursor, &token);
  if (ret && !exact) ev_to_plain(&value, &value);
  *text = expr_value_text(&value);
  // main memory keeps what the line stored; the value itself is done with
  if (ret && value.b[kTupleCountByte] == 0) val_free_temp(tuple_calc(&value));
  return true;
}
