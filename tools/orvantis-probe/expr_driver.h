#pragma once
// The driver of the calculation subcommands (`expr` and those that build on
// it): options, program-text lines into tokens, and the value line format
//   <ret> <value> end=<token hex> at=<cursor offset> [tok=<token hex>]
// (scalars and errors then ` disp="TEXT"`, the display text of probe_fmt.h)
// with values E <code>, R <num>, C <num> <num>, L <n> <num>..., Lc <n>
// <re>,<im>..., M <r>x<c> ..., Mc <r>x<c> <re>,<im>...; <num> is 0,
// [-]D[.DDD]E<exp>, or F:/S:/P: and the number text of an exact form.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/expr/token/token.h"
#include "firmware/number/tuple/tuple_value.h"
#include "tools/orvantis-probe/probe.h"

struct ExprOptions {
  std::string entry = "evaluate";  // core, evaluate[:MODE] or line
  std::vector<std::string> shows;  // --show: evaluated after the last line
  int lang = -1;                   // --lang: the message language of the display text
  int exp_style = 0;               // --exp-style: ExpStyle of the display text
  uint32_t flags = 0x000F0000;
  bool hex = false;
  bool plain = false;
  bool show_tokens = false;
  bool show2d = false;     // --show2d: the result's 2-D text after a line
  bool prepare = false;    // each line through the 2-D conversion first
  bool linear = false;     // and then back to linear text
  long break_at_poll = 0;  // 0: never
  int select = 0;          // 1-999: list operands yield this element (one graph per element)
  std::vector<std::pair<int, int>> sets;
  std::vector<std::pair<uint8_t, std::string>> lets;
  std::vector<std::pair<int, std::string>> strs;   // --str N=TEXT: program text into Str N
  std::vector<std::pair<int, std::string>> fmems;  // --fmem N=TEXT: program text into function memory N
  std::string app;                                 // --app NAME: the running application's folder
  bool exam = false;                               // --exam: the examination mode runs
  std::string load;                                // --load F: a main-memory image in place of the cold one
  std::string sheet;                               // --sheet NAME: that sheet's buffers as the editor sheet
  std::vector<std::string> lines;                  // "-": read lines from standard input
};

// Parses the options of `expr`; false for bad arguments.
bool expr_parse_options(const ProbeArgs& args, ExprOptions* out);
// Cold main memory (or the --load image), default SETUP, then the --set,
// --let, --str, --fmem, --app, --exam and --sheet options; false when one
// fails.
bool expr_prepare(const ExprOptions& options);
// A line's token bytes (0-terminated): from program text, or hex with --hex; false when unreadable.
bool expr_line_tokens(const std::string& line, bool hex, std::vector<uint8_t>* tokens);
// One evaluation of a 0-terminated token string by the core from its first
// token, with a fresh work record: the core's result; *cursor and *token
// where the expression ended.
int expr_run_core(const uint8_t* tokens, uint32_t flags, TupleValue* value, TokCursor* cursor, Token* token);
// The value as the line format writes it.
std::string expr_value_text(const TupleValue* value);
// Arms a break request at the Nth poll of the evaluator (0: none).
void expr_break_at_poll(long n);
// A stored real as the line format writes a <num>.
std::string expr_num_text(const uint8_t* bytes);
// Upper-case hex of bytes.
std::string expr_hex(const uint8_t* bytes, size_t n);
