// orvantis-probe expr [--entry evaluate[:MODE]|line|core] [--show EXPR]...
//   [--lang N] [--exp-style N] [--flags HEX] [--hex] [--set BYTE=V]... [--let L=NUM[,NUM]]...
//   [--break-at-poll N] [--plain] [--tokens] [--prepare [--linear]] [--] (LINE... | -)
// evaluates each line (program text, or token bytes with --hex; with
// --prepare converted into 2-D form first, with --linear then back) with
// expr_evaluate (mode 4 unless given), cmd_execute_line or the bare core and
// prints `<ret> <value> end=<token> at=<offset>` (expr_driver.h; a command
// line adds ` conv=<word>`), scalars and errors then ` disp="TEXT"` in the
// language and exponent style given (a command line's drawn as its
// conversion word asks: DMS, a+bi, r∠θ); state is kept across lines. An unreadable line
// prints BADARG and the exit status is 2.
// orvantis-probe expr-classes: `<code> <class hex>` of the statement class
// table, pages single-byte, 7F, F7, F9, E7.
// orvantis-probe expr-rows: the operand table, `<code> <kind> <family>` for
// every row, pages 00, 7F, F9, F7.
// orvantis-probe expr-argcount: `<code> <min> <max>` for every token that
// takes a bracketed argument list.
#include <algorithm>
#include <cstdio>

#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/expr/mathio/result/mathio_result.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe_fmt.h"
#include "tools/orvantis-probe/probe_notebook.h"

namespace {
const uint8_t kPageLeads[4] = {0, 0x7F, 0xF9, 0xF7};

std::string code_text(uint8_t lead, unsigned low) {
  char b[8];
  std::snprintf(b, sizeof b, lead ? "%02X%02X" : "%02X", lead ? lead : low, low);
  return b;
}

std::string code_of(const Token& token) {
  const uint16_t end = tok_code(&token);
  return end > 0xFF ? code_text(end >> 8, end & 0xFF) : code_text(0, end);
}

void print_value(const ExprOptions& o, int ret, TupleValue* value) {
  if (ret && o.plain && value->b[kTupleCountByte] == 0 && !val_is_error(value->b)) ev_to_plain(value, value);
  std::printf("%d %s", ret, expr_value_text(value).c_str());
}

// The display text that ends the line of a scalar or an error value; a
// command line's conversion word is the display kind its result is drawn with.
void print_display(const ExprOptions& o, const TupleValue& value, uint16_t conversion = 0) {
  const ValKind kind = val_kind(value.b);
  if (value.b[kTupleCountByte] != 0 || kind == ValKind::List || kind == ValKind::Matrix) return;
  std::printf("%s", probe_disp_suffix(*reinterpret_cast<const CalcValue*>(value.b), o.exp_style, conversion).c_str());
}

// --show2d: the 2-D text of the value (answer kind 0), "-" when empty.
void print_2d(const TupleValue& value) {
  static MathResultText text;
  int linear = 0;
  mathio_show_result(reinterpret_cast<const CalcValue*>(value.b), &text, MATH_ANSWER_BUILT, &linear);
  const auto n =
      static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(text.text), static_cast<int>(sizeof text.text)));
  std::printf(" 2d=%s", n ? expr_hex(text.text, n).c_str() : "-");
}

// The core on a fresh state (--entry core).
void run_core(const ExprOptions& o, TokCursor* cursor, TupleValue* value) {
  ParserState state;
  expr_state_init(&state);
  Token token = {1, 0, 0};
  tok_next(cursor, &token);
  const int ret = expr_eval_core(cursor, &token, value, &state, o.flags);
  print_value(o, ret, value);
  std::printf(" end=%s", code_of(token).c_str());
}

// expr_evaluate (--entry evaluate[:MODE]); the end token is the one before the cursor.
void run_evaluate(const ExprOptions& o, TokCursor* cursor, TupleValue* value) {
  const int mode = o.entry.size() > 9 ? o.entry[9] - '0' : EXPR_MODE_ANY;
  const int ret = expr_evaluate(cursor, tuple_calc(value), mode);
  Token token = {0, 0, 0};
  if (cursor->at > cursor->start) tok_current(cursor, &token);
  print_value(o, ret, value);
  std::printf(" end=%s", code_of(token).c_str());
}

// cmd_execute_line (--entry line): a successful line's value is the notebook's last result.
void run_command_line(const ExprOptions& o, TokCursor* cursor, TupleValue* value) {
  uint16_t conversion = 0;
  const int ret = cmd_execute_line(cursor, tuple_calc(value), &conversion);
  if (ret) probe_notebook_record(*tuple_calc(value));
  Token token = {0, 0, 0};
  if (cursor->at > cursor->start) tok_current(cursor, &token);
  print_value(o, ret, value);
  std::printf(" end=%s at=%ld conv=%u", code_of(token).c_str(), static_cast<long>(cursor->at - cursor->start),
              conversion);
  print_display(o, *value, conversion);
  if (o.show2d) print_2d(*value);
  std::printf("\n");
}

// One line by the chosen entry: 1 evaluated, 0 unreadable.
int run_line(const ExprOptions& o, const std::string& line) {
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(line, o.hex, &tokens)) {
    std::printf("BADARG\n");
    return 0;
  }
  if (o.prepare) {
    // Into the conversion's zero-filled buffer by the text's own length, as
    // the editor hands its text over: a lead byte before the terminator is
    // no token, and the padding never becomes its second byte.
    std::vector<uint8_t> buffer(std::max<size_t>(tokens.size(), 256));
    str_copy_text(reinterpret_cast<char*>(buffer.data()), static_cast<int>(tokens.size()),
                  reinterpret_cast<const char*>(tokens.data()));
    tokens.swap(buffer);
    expr_prepare_buffer(tokens.data(), false, 0);
    if (o.linear) {
      std::vector<uint8_t> linear(512);
      if (mathio_linear_text(linear.data(), linear.size(), tokens.data())) tokens = linear;
    }
    tokens.resize(static_cast<size_t>(
                      str_length_n(reinterpret_cast<const char*>(tokens.data()), static_cast<int>(tokens.size()))) +
                  1);
  }
  g_break_request = 0;
  g_breaks_armed = o.entry == "core" ? 1 : 0;
  expr_break_at_poll(o.break_at_poll);
  TokCursor cursor = tok_cursor_n(tokens.data(), tokens.size());
  TupleValue value = {};
  if (o.entry == "line") {
    run_command_line(o, &cursor, &value);
  } else {
    if (o.entry == "core")
      run_core(o, &cursor, &value);
    else
      run_evaluate(o, &cursor, &value);
    std::printf(" at=%ld", static_cast<long>(cursor.at - cursor.start));
    if (o.show_tokens) std::printf(" tok=%s", expr_hex(tokens.data(), tokens.size() - 1).c_str());
    print_display(o, value);
    std::printf("\n");
  }
  if (value.b[kTupleCountByte] == 0 && !val_is_error(value.b)) val_free_temp(tuple_calc(&value));
  // As an application's own loop may: the break words are cleared after each line.
  g_breaks_armed = 0;
  g_break_request = 0;
  expr_break_at_poll(0);
  return 1;
}

// --show: the expression after the last line, outside the command line.
int run_show(const ExprOptions& o, const std::string& text) {
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(text, o.hex, &tokens)) {
    std::printf("BADARG\n");
    return 0;
  }
  TokCursor cursor = tok_cursor_n(tokens.data(), tokens.size());
  TupleValue value = {};
  const int ret = expr_evaluate(&cursor, tuple_calc(&value), EXPR_MODE_ANY);
  if (ret && o.plain && !val_is_error(value.b)) ev_to_plain(&value, &value);
  std::printf("show %s\n", expr_value_text(&value).c_str());
  if (!val_is_error(value.b)) val_free_temp(tuple_calc(&value));
  g_breaks_armed = 0;
  return 1;
}

int expr(const ProbeArgs& args) {
  ExprOptions o;
  if (!expr_parse_options(args, &o)) return probe_usage("expr");
  if (!expr_prepare(o)) return 1;
  probe_notebook_install();
  bool readable = true;
  for (const std::string& line : probe_inputs(o.lines)) readable = run_line(o, line) && readable;
  for (const std::string& show : o.shows) readable = run_show(o, show) && readable;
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

int expr_classes(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("expr-classes");
  static const uint8_t kClassLeads[5] = {0, 0x7F, 0xF7, 0xF9, 0xE7};
  for (int page = 0; page < 5; ++page)
    for (unsigned low = 0; low < 256; ++low)
      std::printf("%s %02X\n", code_text(kClassLeads[page], low).c_str(), TokenClassTable[page][low]);
  return 0;
}

ProbeCommand reg_expr("expr", expr,
                      "[--entry evaluate[:MODE]|line|core] [--show EXPR]... [--lang N] [--exp-style N] "
                      "[--flags HEX] [--hex] [--set BYTE=V]... [--let L=NUM[,NUM]]... [--break-at-poll N] "
                      "[--select K] [--str N=TEXT]... [--fmem N=TEXT]... [--app NAME] [--load IMG] [--sheet NAME] "
                      "[--exam] [--plain] [--tokens] "
                      "[--show2d] [--prepare [--linear]] [--] (LINE... | -)");
ProbeCommand reg_rows("expr-rows", expr_rows, "");
ProbeCommand reg_classes("expr-classes", expr_classes, "");
ProbeCommand reg_argcount("expr-argcount", expr_argcount, "");
}  // namespace
