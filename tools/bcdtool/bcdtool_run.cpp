// Reading one "OP ARG..." line, running it and formatting the result.
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/calc/calc_number_services.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_checks.h"
#include "tools/bcdtool/bcdtool_dispatch.h"
#include "tools/bcdtool/bcdtool_num.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_typed.h"

// The outer array ends at nullptr and each inner table ends at an entry whose name is null.
// bcdtool_run_line walks both without a length, so a new table goes before the nullptr and keeps
// its own end entry.
const ToolOp* const bcdtool_op_tables[] = {bcdtool_ops_arith, bcdtool_ops_func, bcdtool_ops_trig, nullptr};

// Reads a whole decimal word with an optional sign and accepts it only inside lo..hi. *out is
// written only on success. For kind I, "2147483648" parses but exceeds hi and is refused, while
// "-2147483648" passes.
static bool parse_int(const std::string& s, long long lo, long long hi, long long* out) {
  if (s.empty() || s.size() > 20) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stopping here keeps the next multiplication far from long long overflow: v is at most 10^10
    // when it is multiplied by 10.
    if (v > 10000000000LL) return false;
  }
  if (s[0] == '-') v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// E and W insist on a number after parsing, while R and V take whatever record the parser accepts.
// I, H and N differ only in their range.
static bool read_operand(char kind, const std::string& s, ToolOperand* op) {
  switch (kind) {
    case 'E': return bcdtool_parse_ext(s, &op->ext) && bcdtool_is_number(&op->ext);
    case 'W': return bcdtool_parse_work(s, &op->work) && bcdtool_is_number(&op->work);
    case 'R': return bcdtool_parse_ext(s, &op->ext);
    case 'V': return bcdtool_parse_work(s, &op->work);
    case 'I': return parse_int(s, -2147483648LL, 2147483647LL, &op->i);
    case 'H': return parse_int(s, -32768, 32767, &op->i);
    case 'N': return parse_int(s, -100000, 100000, &op->i);
  }
  return false;
}

// The second half of the text is what survives rounding to 15 digits and packing: the value is
// packed and unpacked again before it is shown. The first half comes from the untouched input.
static std::string format_value(const BcdExt* raw, bool bytes) {
  BcdExt r15 = *raw;
  bcd_round15(&r15);
  BcdWork packed;
  bcd_pack(&r15, &packed);
  BcdExt shown;
  bcd_unpack(&packed, &shown);
  if (bytes) return num_tool_hex(raw->bytes, 14) + " | " + num_tool_hex(packed.bytes, 12);
  return bcdtool_format_ext(raw, 23) + " " + bcdtool_format_ext(&shown, 15);
}

std::string bcdtool_run_line(const std::string& line, bool bytes, bool* ok) {
  // The numbers run without the firmware's start: their upper services once.
  static const bool installed = (calc_install_number_services(), true);
  (void)installed;
  std::string num_out;
  // Each of these runners returns true once it has claimed the line, even if its arguments were
  // bad, so the order decides who gets a name. The tables below see only what is left.
  if (bcdtool_run_num_line(line, &num_out, ok)) return num_out;
  if (bcdtool_run_typed_line(line, bytes, &num_out, ok)) return num_out;
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  if (bcdtool_run_dispatch_line(words, &num_out, ok)) return num_out;
  *ok = false;
  if (words.empty()) return "BADARG";
  const ToolOp* op = nullptr;
  for (const ToolOp* const* t = bcdtool_op_tables; *t; ++t)
    for (const ToolOp* o = *t; o->name; ++o)
      if (words[0] == o->name) op = o;
  // One word is needed per argument letter: args "EE" needs three words. The ops array holds four
  // operands, which bounds the length of args.
  if (!op || words.size() != 1 + std::strlen(op->args)) return "BADARG";
  ToolOperand ops[4];
  std::memset(ops, 0, sizeof ops);
  for (size_t k = 0; k < std::strlen(op->args); ++k)
    if (!read_operand(op->args[k], words[k + 1], &ops[k])) return "BADARG";
  ToolResult r;
  std::memset(&r, 0, sizeof r);
  if (!op->run(ops, &r)) return "BADARG";
  *ok = true;
  switch (r.kind) {
    case ToolResultKind::Int: return std::to_string(r.i);
    case ToolResultKind::Bytes12: return num_tool_hex(r.work.bytes, 12);
    // A packed result is widened first so that it shares format_value with the extended results.
    case ToolResultKind::Work: {
      BcdExt e;
      bcd_unpack(&r.work, &e);
      return format_value(&e, bytes);
    }
    case ToolResultKind::Ext: return format_value(&r.ext, bytes);
  }
  return "BADARG";
}

