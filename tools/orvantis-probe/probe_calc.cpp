// orvantis-probe calc [--set N=V]... [--exact] [--clock virtual|real] [--tick MS]
//                     [--debug FILE] [--image OUT] [PROGRAM-LINE]... [op NAME ARG...]...:
// calculation lines in program text run as lines of a program (statements
// and SortA( included, an assignment stored; probe_calc_lines.h, printed in
// the `expr` value syntax) and calculation workers called directly on values,
// one output line each ending in ` slots=K` (work blocks recorded
// afterwards); main memory persists from line to line. Lines come first. Values are written
// and printed as `R num`, `C re im`, `M <r>x<c> e...` (row by row),
// `Mc <r>x<c> re,im...` and `E code`; a num is a decimal (printed plain,
// 1.5 or 1.2E-11), or with --exact as the number library keeps it (`N/D`,
// `W_N/D` for fractions); input takes both.
//   mat_det M, mat_inverse M, mat_ref M, mat_rref M   the value
//   mat_lu M            `result R swaps K perm p0 ... M <n>x<n> e...`
//   eq_simul_solve N COEF   COEF stored as "SIMLCOEF", then
//                       `code C count K` and "SIMLRSLT" as a matrix when it exists
//   ran_step X          the generator's next state; calc_small_int X  the integer
//   Ran# [TEXT]         Ran# followed by the token text TEXT (a seed digit or not)
//   RanInt# A B [K], RanBin# N P [K], RanNorm# S M [K], RanList# N [M],
//   RanSamp# {E;E;...} N [M]   the random functions; a list prints as
//                       `L <n> e...` (`Lc` complex, elements `re,im`), and
//                       RanList#'s M word is also its seed text
//   integrate, derivative, derivative2, fmin, fmax, sum   the workers on
//                       an expression in program text (probe_calc_workers.h)
//   solve EXPR N [A B]  Solve( on program text: `ret=R <value> X=<value>`
//                       (values in the expr line format; SETUP starts at its defaults)
//   solven EXPR [VAR [LOWER [UPPER]]]   SolveN(: `code=C L <n> <num>... VAR=<value>` or
//                       `code=C E C VAR=<value>`
// --tick MS moves the virtual clock (--clock virtual) before the first op.
// --debug FILE collects the debugger output of the ops (UTF-8) into FILE.
// --image OUT writes main memory, as the lines and ops left it, to OUT.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/calc/calc_commands.h"
#include "firmware/calc/matrix/mat_lu.h"
#include "firmware/calc/matrix/mat_solve.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/calc/random/random.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/typed/typed_matrix.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/calc_ram.h"
#include "host/core/host_diagnostics.h"
#include "platform/clock.h"
#include "tools/bcdtool/bcdtool.h"
#include "tools/bcdtool/bcdtool_value_text.h"
#include "tools/orvantis-probe/calc_num_text.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_calc_lines.h"
#include "tools/orvantis-probe/probe_calc_solve.h"
#include "tools/orvantis-probe/probe_calc_sorts.h"
#include "tools/orvantis-probe/probe_calc_values.h"
#include "tools/orvantis-probe/probe_calc_workers.h"

namespace {

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool part_of(const std::string& text, uint8_t* out) {
  BcdWork w;
  if (!bcdtool_parse_value(text, &w)) return false;
  BcdReal r;
  num_from_work(&w, &r);
  std::memcpy(out, r.bytes, 12);
  return true;
}

// An element `num` or `re,im`.
bool element_of(const std::string& text, CalcValue* v) {
  *v = {};
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return part_of(text, v->b);
  if (!part_of(text.substr(0, comma), v->b) || !part_of(text.substr(comma + 1), v->b + 12)) return false;
  bool zero = true;
  for (int k = 12; k < 24; ++k) zero &= v->b[k] == 0;
  if (!zero) v->b[0] |= 0x80;
  return true;
}

bool matrix_of(const std::string& text, CalcValue* m) {
  const auto w = words(text);
  unsigned rows = 0, cols = 0;
  char tail = 0;
  if (w.size() < 2 || (w[0] != "M" && w[0] != "Mc") || std::sscanf(w[1].c_str(), "%ux%u%c", &rows, &cols, &tail) != 2 ||
      rows == 0 || cols == 0 || rows > 999 || cols > 999 || w.size() != 2 + size_t{rows} * cols)
    return false;
  if (!mat_new(m, kValMatrixKind, rows, cols, w[0] == "Mc")) return false;
  for (uint32_t k = 0; k < rows * cols; ++k) {
    CalcValue e;
    if (!element_of(w[2 + k], &e)) return mat_release(m), false;
    mat_put(m, k, &e);
  }
  return true;
}

bool g_exact = false;
std::string g_debug_text;  // the debugger output collected by --debug

std::string num_text(const uint8_t* part) { return calc_num_text(part, g_exact); }

// The elements of a list or matrix, ` num` or ` re,im` each.
std::string elements_text(const CalcValue& v) {
  const bool cplx = mat_is_cplx(&v);
  std::string out;
  for (uint32_t k = 0; k < val_count(&v); ++k) {
    CalcValue e;
    mat_get(&v, k, &e);
    out += " " + num_text(e.b);
    if (cplx) out += "," + (val_is_complex(e.b) ? num_text(e.b + 12) : std::string("0"));
  }
  return out;
}

std::string value_text(const CalcValue& v) {
  if (val_is_error(v.b)) return "E " + std::to_string(v.b[1]);
  const bool cplx = mat_is_cplx(&v);
  if (val_kind(&v) == ValKind::List) return (cplx ? "Lc " : "L ") + std::to_string(val_count(&v)) + elements_text(v);
  if (val_kind(&v) != ValKind::Matrix) {
    if (val_is_complex(v.b)) return "C " + num_text(v.b) + " " + num_text(v.b + 12);
    return "R " + num_text(v.b);
  }
  return (cplx ? "Mc " : "M ") + std::to_string(val_rows(&v)) + "x" + std::to_string(val_cols(&v)) + elements_text(v);
}

int slots() {
  int n = 0;
  for (int s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0;
  return n;
}

using Command = CalcValue* (*)(const CalcValue*, CalcValue*);

std::string run_command(Command cmd, const std::vector<std::string>& args, bool* ok) {
  CalcValue m, r;
  if (args.size() != 1 || !matrix_of(args[0], &m)) return *ok = false, "";
  cmd(&m, &r);
  mat_release(&m);
  const std::string text = value_text(r);
  mat_release(&r);
  return text;
}

std::string run_lu(const std::vector<std::string>& args, bool* ok) {
  CalcValue m, perm;
  if (args.size() != 1 || !matrix_of(args[0], &m) || val_rows(&m) != val_cols(&m)) return *ok = false, "";
  const uint32_t n = val_rows(&m);
  if (!mat_new(&perm, kValListKind, n, 1, false)) return mat_release(&m), "E 4";
  for (uint32_t i = 0; i < n; ++i) {
    const CalcValue row = mat_small(static_cast<int16_t>(i));
    mat_put(&perm, i, &row);
  }
  int32_t swaps = 0;
  int result = mat_pivot_column(&perm, &swaps, &m, 0);
  if (result == 1) result = mat_lu_decompose(&m, &perm, &swaps);
  std::string out = "result " + std::to_string(result) + " swaps " + std::to_string(swaps) + " perm";
  for (uint32_t i = 0; i < n; ++i) {
    CalcValue e;
    mat_get(&perm, i, &e);
    out += " " + num_text(e.b);
  }
  CalcValue shown = m;
  if (val_is_error(m.b)) shown = mat_error_value(m.b[1]);
  out += " " + value_text(shown);
  mat_free_block(&m);
  mat_free_block(&perm);
  return out;
}

std::string run_simul(const std::vector<std::string>& args, bool* ok) {
  CalcValue coef;
  unsigned n = 0;
  char tail = 0;
  if (args.size() != 2 || std::sscanf(args[0].c_str(), "%u%c", &n, &tail) != 1 || !matrix_of(args[1], &coef))
    return *ok = false, "";
  calc_store_matrix_item(kMatSimlCoef, coef);
  mat_release(&coef);
  int32_t count = 0;
  const uint16_t code = eq_simul_solve(n, &count);
  std::string out = "code " + std::to_string(code) + " count " + std::to_string(count);
  const std::string result = calc_matrix_item_text(kMatSimlResult);
  if (result != "-") out += " " + result;
  return out;
}

// `{e;e;...}` into a new list work block.
bool list_of(const std::string& text, CalcValue* list) {
  if (text.size() < 3 || text.front() != '{' || text.back() != '}') return false;
  std::vector<CalcValue> elems;
  std::istringstream in(text.substr(1, text.size() - 2));
  bool cplx = false;
  for (std::string e; std::getline(in, e, ';');) {
    elems.emplace_back();
    if (!element_of(e, &elems.back())) return false;
    cplx |= val_is_complex(elems.back().b) != 0;
  }
  if (elems.empty() || elems.size() > 999 || !mat_new(list, kValListKind, static_cast<uint32_t>(elems.size()), 1, cplx))
    return false;
  for (size_t k = 0; k < elems.size(); ++k) mat_put(list, static_cast<uint32_t>(k), &elems[k]);
  return true;
}

// The ops on lists: every argument a list, freed afterwards.
bool run_list_op(const std::string& name, const std::vector<std::string>& args, std::vector<CalcValue>* out, bool* ok) {
  if (name.rfind("list_", 0) != 0) return false;
  std::vector<CalcValue> lists;
  for (const std::string& a : args)
    if (!list_of(a, &lists.emplace_back())) *ok = false, lists.pop_back();
  if (*ok && !probe_calc_sort(name, lists, out, ok)) *ok = false;
  for (CalcValue& l : lists) mat_release(&l);
  return true;
}

std::string run_random(const std::string& name, const std::vector<std::string>& args, bool* ok) {
  static const std::pair<const char*, uint8_t> kinds[] = {{"RanInt#", kRanInt},
                                                          {"RanList#", kRanList},
                                                          {"RanBin#", kRanBin},
                                                          {"RanNorm#", kRanNorm},
                                                          {"RanSamp#", kRanSamp}};
  uint8_t kind = 0;
  for (const auto& [n, k] : kinds)
    if (name == n) kind = k;
  CalcValue a[3] = {};
  if (kind == 0 || args.empty() || args.size() > 3) return *ok = false, "";
  for (size_t i = 0; i < args.size(); ++i) {
    const bool is_list = i == 0 && kind == kRanSamp && args[0].front() == '{';
    if (is_list ? !list_of(args[i], &a[i]) : !element_of(args[i], &a[i])) return *ok = false, "";
  }
  const std::string seed = args.size() > 1 ? args[1] : "";
  CalcValue r;
  const int argc = static_cast<int>(args.size());
  if (kind == kRanSamp)
    ran_samp_args(argc, a, 0, &r);
  else
    ran_func_args(kind, argc, a, reinterpret_cast<const uint8_t*>(seed.c_str()), 0, &r);
  const std::string text = value_text(r);
  mat_release(&r);
  return text;
}

std::string run_scalar_op(const std::string& name, const std::vector<std::string>& args, bool* ok) {
  if (name == "Ran#") {
    if (args.size() > 1) return *ok = false, "";
    const std::string text = args.empty() ? "" : args[0];
    uint32_t consumed = 0;
    BcdReal v;
    ran_next(reinterpret_cast<const uint8_t*>(text.c_str()), &consumed, &v);
    return val_is_error(v.bytes) ? "E " + std::to_string(v.bytes[1]) : "R " + num_text(v.bytes);
  }
  BcdReal x;
  if (args.size() != 1 || !part_of(args[0], x.bytes)) return *ok = false, "";
  if (name == "calc_small_int") return std::to_string(calc_small_int(&x));
  BcdReal v;
  ran_step(&x, &v);
  return val_is_error(v.bytes) ? "E " + std::to_string(v.bytes[1]) : "R " + num_text(v.bytes);
}

int calc(const ProbeArgs& args) {
  std::vector<std::pair<uint32_t, uint8_t>> setup;
  std::vector<std::vector<std::string>> ops;
  std::string debug_file, image;
  std::vector<std::string> lines;
  uint32_t tick = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--set" && i + 1 < args.size()) {
      unsigned n = 0, v = 0;
      char tail = 0;
      if (std::sscanf(args[++i].c_str(), "%u=%u%c", &n, &v, &tail) != 2 || n >= kSetupSize || v > 255)
        return probe_usage("calc");
      setup.emplace_back(n, static_cast<uint8_t>(v));
    } else if (args[i] == "--debug" && i + 1 < args.size() && ops.empty()) {
      debug_file = args[++i];
    } else if (args[i] == "--clock" && i + 1 < args.size() && ops.empty()) {
      const std::string& mode = args[++i];
      if (mode != "virtual" && mode != "real") return probe_usage("calc");
      plat_clock_set_mode(mode == "virtual" ? ClockMode::Virtual : ClockMode::Real);
    } else if (args[i] == "--tick" && i + 1 < args.size() && ops.empty()) {
      unsigned ms = 0;
      char tail = 0;
      if (std::sscanf(args[++i].c_str(), "%u%c", &ms, &tail) != 1) return probe_usage("calc");
      tick = ms;
    } else if (args[i] == "--image" && i + 1 < args.size() && ops.empty()) {
      image = args[++i];
    } else if (args[i] == "--exact" && ops.empty()) {
      g_exact = true;
    } else if (args[i] == "op") {
      ops.emplace_back();
    } else if (ops.empty()) {
      lines.push_back(args[i]);
    } else {
      ops.back().push_back(args[i]);
    }
  }
  if (ops.empty() && lines.empty()) return probe_usage("calc");
  // the same start as `expr`: cold main memory, default SETUP, then --set
  ExprOptions prepared;
  for (const auto& [n, v] : setup) prepared.sets.emplace_back(n, v);
  if (!expr_prepare(prepared)) return 1;
  if (!debug_file.empty()) g_host_debug_sink = [](const std::string& text) { g_debug_text += text; };
  plat_clock_advance(tick);
  for (const std::string& line : lines) {
    std::string text;
    if (!probe_calc_line(line, g_exact, &text)) return probe_usage("calc");
    std::printf("%s slots=%d\n", text.c_str(), slots());
  }
  for (const auto& op : ops) {
    if (op.empty()) return probe_usage("calc");
    const std::vector<std::string> rest(op.begin() + 1, op.end());
    bool ok = true;
    std::string line;
    if (op[0] == "mat_det")
      line = run_command(mat_det, rest, &ok);
    else if (op[0] == "mat_inverse")
      line = run_command(mat_inverse, rest, &ok);
    else if (op[0] == "mat_ref")
      line = run_command(mat_ref, rest, &ok);
    else if (op[0] == "mat_rref")
      line = run_command(mat_rref, rest, &ok);
    else if (op[0] == "mat_lu")
      line = run_lu(rest, &ok);
    else if (op[0] == "eq_simul_solve")
      line = run_simul(rest, &ok);
    else if (op[0] == "solve")
      line = calc_solve_op(rest, &ok);
    else if (op[0] == "solven")
      line = calc_solven_op(rest, &ok);
    else if (op[0] == "ran_step" || op[0] == "calc_small_int" || op[0] == "Ran#")
      line = run_scalar_op(op[0], rest, &ok);
    else if (op[0].rfind("Ran", 0) == 0)
      line = run_random(op[0], rest, &ok);
    else if (std::vector<CalcValue> values;
             probe_calc_worker(op[0], rest, &values, &ok) || run_list_op(op[0], rest, &values, &ok))
      for (CalcValue& v : values) {
        line += (line.empty() ? "" : " ") + value_text(v);
        val_free_temp(&v);
      }
    else
      ok = false;
    if (!ok) return probe_usage("calc");
    std::printf("%s slots=%d\n", line.c_str(), slots());
  }
  if (!debug_file.empty()) {
    g_host_debug_sink = nullptr;
    FILE* out = std::fopen(debug_file.c_str(), "wb");
    if (!out) return 1;
    std::fwrite(g_debug_text.data(), 1, g_debug_text.size(), out);
    std::fclose(out);
  }
  if (!image.empty() && probe_write_image(image) != 0) {
    std::fprintf(stderr, "calc: cannot write %s\n", image.c_str());
    return 1;
  }
  return 0;
}

ProbeCommand reg("calc", calc,
                 "[--set N=V]... [--exact] [--clock virtual|real] [--tick MS] [--debug FILE] [--image OUT] "
                 "[PROGRAM-LINE]... [op NAME ARG...]...");

}  // namespace

std::string calc_value_text(const CalcValue& v) { return value_text(v); }

bool calc_matrix_of(const std::string& text, CalcValue* m) { return matrix_of(text, m); }

void calc_store_matrix_item(uint8_t code, const CalcValue& m) {
  char name[9] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(code, name));
  var_mat_create(code, val_rows(&m), val_cols(&m), 1);
  for (uint32_t r = 0; r < val_rows(&m); ++r)
    for (uint32_t c = 0; c < val_cols(&m); ++c) {
      CalcValue e;
      mat_get(&m, r * val_cols(&m) + c, &e);
      var_mat_store_element(code, r + 1, c + 1, &e, 1);
    }
}

std::string calc_matrix_item_text(uint8_t code) {
  uint32_t rows = 0, cols = 0;
  if (var_mat_dims(code, &rows, &cols, 1) != 0 || !rows || !cols) return "-";
  CalcValue x;
  if (!mat_new(&x, kValMatrixKind, rows, cols, true)) return "-";
  bool cplx = false;
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      CalcValue e{};
      var_mat_get(code, &e, r + 1, c + 1, 1);
      cplx |= val_is_complex(e.b) != 0;
      mat_put(&x, r * cols + c, &e);
    }
  if (!cplx) x.b[0] &= 0x7F;  // printed as a real matrix; the block is freed by handle
  const std::string text = value_text(x);
  mat_free_block(&x);
  return text;
}
