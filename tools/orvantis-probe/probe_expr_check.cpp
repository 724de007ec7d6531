// `expr-check TOKEN TEXT`: the syntax check of a kept expression argument,
// as the function named TOKEN (program text, e.g. "Solve(") runs it on the
// tokens of TEXT. Prints "<code> end=<token hex>".
#include <cstdio>
#include <vector>

#include "firmware/expr/argcheck/argcheck.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int expr_check(const ProbeArgs& args) {
  if (args.size() != 2) return probe_usage("expr-check");
  if (!expr_prepare(ExprOptions{})) return 1;
  std::vector<uint8_t> function, text;
  if (!expr_line_tokens(args[0], false, &function) || !expr_line_tokens(args[1], false, &text)) return 2;
  std::vector<uint8_t> line(function.begin(), function.end());
  while (!line.empty() && line.back() == 0) line.pop_back();
  if (line.empty()) return 2;
  line.insert(line.end(), text.begin(), text.end());
  if (line.back() != 0) line.push_back(0);
  TokCursor cursor = tok_cursor_n(line.data(), line.size());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  const unsigned code = expr_check_expr_arg(&token, &cursor);
  const uint16_t end = tok_code(&token);
  std::printf("%u end=%02X\n", code, end);
  return 0;
}

ProbeCommand reg_expr_check("expr-check", expr_check, "TOKEN TEXT");
}  // namespace
