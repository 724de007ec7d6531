// bcdtool: one kernel operation per line, operands read exactly, results
// printed as all their digits and after rounding to 15.
#pragma once
#include <cstdint>
#include <string>

#include "firmware/number/kernel/bcd_kernel.h"

// Operand kinds in an operation's argument string:
//  'E' extended number (up to 23 significant digits, or x: + 32/24 hex digits
//      holding a finite number)
//  'W' working number  (up to 15 significant digits, or x: + 24 hex digits)
//  'R', 'V' the same, but any record bytes (for operations that take any)
//  'I' 32-bit integer, 'H' 16-bit integer, 'N' small integer (digit counts,
//  scale factors, angle units)
struct ToolOperand {
  BcdExt ext;
  BcdWork work;
  long long i;
};

enum class ToolResultKind { Ext, Work, Int, Bytes12 };

struct ToolResult {
  ToolResultKind kind;
  BcdExt ext;
  BcdWork work;
  long long i;
};

// Runs the operation; returns false when the operands fall outside what the
// kernel function accepts (the line then prints BADARG).
using ToolRun = bool (*)(ToolOperand* ops, ToolResult* r);

struct ToolOp {
  const char* name;
  const char* args;
  ToolRun run;
};

// The operation tables, each ended by a null name.
extern const ToolOp bcdtool_ops_arith[];   // records, + - x /, rounding
extern const ToolOp bcdtool_ops_func[];    // sqrt, integer parts, exp, log, pow
extern const ToolOp bcdtool_ops_trig[];    // trigonometry, hyperbolics, nPr, nCr
// All tables, ended by a null pointer.
extern const ToolOp* const bcdtool_op_tables[];

bool bcdtool_parse_ext(const std::string& s, BcdExt* out);
bool bcdtool_parse_work(const std::string& s, BcdWork* out);
// ndigits digits (23 for a raw result, 15 after rounding), or 0, +INF, -INF, UNDEF, TAG n.
std::string bcdtool_format_ext(const BcdExt* x, int ndigits);
std::string bcdtool_run_line(const std::string& line, bool bytes, bool* ok);
