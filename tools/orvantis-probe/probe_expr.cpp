// orvantis-probe expr [--entry core] [--flags HEX] [--hex] [--set BYTE=V]...
//   [--let L=NUM[,NUM]]... [--break-at-poll N] [--plain] [--tokens] [--] (LINE... | -)
// evaluates each line (program text, or token bytes with --hex) with the
// evaluator core and prints `<ret> <value> end=<token> at=<offset>`
// (expr_driver.h); state is kept across lines. An unreadable line prints
// BADARG and the exit status is 2.
// orvantis-probe expr-rows: the operand table, `<code> <kind> <family>` for
// every row, pages 00, 7F, F9, F7.
// orvantis-probe expr-argcount: `<code> <min> <max>` for every token that
// takes a bracketed argument list.
#include <cstdio>
#include <iostream>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
const uint8_t kPageLeads[4] = {0, 0x7F, 0xF9, 0xF7};

std::string code_text(uint8_t lead, unsigned low) {
  char b[8];
  std::snprintf(b, sizeof b, lead ? "%02X%02X" : "%02X", lead ? lead : low, low);
  return b;
}

// One line through the core: 1 evaluated, 0 unreadable.
int run_line(const ExprOptions& o, const std::string& line) {
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(line, o.hex, &tokens)) {
    std::printf("BADARG\n");
    return 0;
  }
  g_break_request = 0;
  g_breaks_armed = 1;
  expr_break_at_poll(o.break_at_poll);
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor(tokens.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue value = {};
  int ret = expr_eval_core(&cursor, &token, &value, &state, o.flags);
  if (ret && o.plain) ev_to_plain(&value, &value);
  std::string text = expr_value_text(&value);
  if (ret && value.b[kTupleCountByte] == 0 && text[0] != 'E') val_free_temp(tuple_calc(&value));
  const uint16_t end = tok_code(&token);
  std::printf("%d %s end=%s at=%ld", ret, text.c_str(), end > 0xFF ? code_text(end >> 8, end & 0xFF).c_str()
                                                                  : code_text(0, end).c_str(),
              static_cast<long>(cursor.at - cursor.start));
  if (o.show_tokens) std::printf(" tok=%s", expr_hex(tokens.data(), tokens.size() - 1).c_str());
  std::printf("\n");
  g_breaks_armed = 0;
  expr_break_at_poll(0);
  return 1;
}

int expr(const ProbeArgs& args) {
  ExprOptions o;
  if (!expr_parse_options(args, &o)) return probe_usage("expr");
  if (!expr_prepare(o)) return 1;
  bool readable = true;
  std::vector<std::string> lines = o.lines;
  if (lines.size() == 1 && lines[0] == "-") {
    lines.clear();
    for (std::string l; std::getline(std::cin, l);) lines.push_back(l);
  }
  for (const std::string& line : lines) readable = run_line(o, line) && readable;
  return readable ? 0 : 2;
}

int expr_rows(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("expr-rows");
  for (int page = 0; page < 4; ++page)
    for (unsigned low = 0; low < 256; ++low) {
      const OperandRow& row = kOperandTable[page][low];
      std::printf("%s %u %c\n", code_text(kPageLeads[page], low).c_str(), row.kind, row.family);
    }
  return 0;
}

int expr_argcount(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("expr-argcount");
  for (int page = 0; page < 4; ++page)
    for (unsigned low = 0; low < 256; ++low) {
      const uint8_t lead = kPageLeads[page];
      const Token t = lead ? Token{lead, static_cast<uint8_t>(low), 0} : Token{static_cast<uint8_t>(low), 0, 0};
      if (!lead && tok_is_lead_byte(static_cast<uint8_t>(low))) continue;
      int min = 0, max = 0;
      if (tok_arg_count(&t, &min, &max)) std::printf("%s %d %d\n", code_text(lead, low).c_str(), min, max);
    }
  return 0;
}

ProbeCommand reg_expr("expr", expr,
                      "[--entry core] [--flags HEX] [--hex] [--set BYTE=V]... [--let L=NUM[,NUM]]... "
                      "[--break-at-poll N] [--plain] [--tokens] [--] (LINE... | -)");
ProbeCommand reg_rows("expr-rows", expr_rows, "");
ProbeCommand reg_argcount("expr-argcount", expr_argcount, "");
}  // namespace
