// orvantis-probe fina [--set N=V]... OP...: the Finance calculations on a
// freshly reset main memory, each OP one argument, one output line each.
//   tvm T n i pv pmt fv [py [cy]]       T: n, i, pv, pmt or fv (its slot ignored)
//   cash T i L <n> <num>...             T: npv, irr, pbp or nfv (`Lc <n> re,im...` too)
//   amort T pm1 pm2 i pv pmt [py [cy]]  T: bal, int, prn, sint or sprn
// print `R <num>` or `E <code>` as `calc` does;
//   mem-ensure, mem-set OFFSET HEX      print `NAME -> CODE`
//   mem-dump                            the item "fina_mem" in hex, `-` when missing
// and every call of the shared call table and the `mem` calls.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/finance/cashflow/fina_cashflow.h"
#include "firmware/finance/fina_real.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/vars/vars.h"
#include "tools/orvantis-probe/calc_num_text.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/real_text.h"

namespace {

using Words = std::vector<std::string>;

Words split(const std::string& s) {
  std::istringstream in(s);
  Words out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The BcdReal's bytes are filled in place; false means the text was not accepted as a number.
bool real_of(const std::string& text, BcdReal* out) { return call_real_text(text, out->bytes); }

// A zero code is not yet success: the value itself can carry an error, so fina_error_code is asked
// as well. run_tvm passes 0 and depends on this second test.
std::string result_text(uint16_t code, const BcdReal& r) {
  if (!code) code = fina_error_code(r);
  return code ? "E " + std::to_string(code) : "R " + calc_num_text(r.bytes, false);
}

// Reals from words[from..] into the fields in order; the optional ones
// (P/Y, C/Y) may be left out.
bool fields_of(const Words& words, size_t from, std::vector<BcdReal*> fields, size_t required) {
  // This test must come before the subtraction, which is unsigned and would wrap to a huge count.
  if (words.size() < from) return false;
  const size_t given = words.size() - from;
  // For tvm, required is 5 and there are 7 fields, so 5, 6 or 7 numbers pass. Fields without a
  // word keep the value the caller put there, here the one from fina_mem_default.
  if (given < required || given > fields.size()) return false;
  for (size_t k = 0; k < given; ++k)
    if (!real_of(words[from + k], fields[k])) return false;
  return true;
}

// Looks a name up in a short table; an unknown name returns false and leaves *out untouched.
template <typename T>
bool pick(const std::string& name, std::initializer_list<std::pair<const char*, T>> table, T* out) {
  for (const auto& [n, v] : table)
    if (name == n) return *out = v, true;
  return false;
}

// Solves for one of the five values. It starts from the default record, not from the stored
// "fina_mem", so an earlier mem-set does not change its inputs.
bool run_tvm(const Words& w, std::string* line) {
  FinaMemory arg = fina_mem_default();
  FinaWork work{};
  if (w.size() < 2 ||
      !pick<uint32_t>(w[1],
                      {{"n", FINA_T_N}, {"i", FINA_T_RATE}, {"pv", FINA_T_PV}, {"pmt", FINA_T_PMT}, {"fv", FINA_T_FV}},
                      &work.target) ||
      !fields_of(w, 2, {&arg.n, &arg.rate, &arg.pv, &arg.pmt, &arg.fv, &arg.py, &arg.cy}, 5))
    return false;
  // The table is indexed by target - FINA_T_N, so the order n, rate, pv, pmt, fv must match the
  // order of the FINA_T_ constants, here and in solvers below. The ignored slot must still hold a
  // valid number, because fields_of has parsed it before it is zeroed.
  BcdReal* slots[] = {&arg.n, &arg.rate, &arg.pv, &arg.pmt, &arg.fv};
  *slots[work.target - FINA_T_N] = BcdReal{};  // as a fresh "fina_mem" holds it
  work.context = FINA_CTX_TVM;
  // Target and context are filled in before this call, and the sign flag below is computed from
  // the block only after it.
  fina_tvm_prepare(arg, &work);
  BcdReal r;
  // The rate solver also needs arg and has another signature, so it is called apart. That is why
  // its place in solvers is nullptr: index 1 is not reached from the else branch.
  if (work.target == FINA_T_RATE) {
    fina_tvm_rate(arg, &work, &r);
  } else {
    work.sign_flag = fina_sign_flag(work);
    using Solve = BcdReal (*)(FinaWork*, BcdReal*);
    static constexpr Solve solvers[] = {fina_tvm_n, nullptr, fina_tvm_pv, fina_tvm_pmt, fina_tvm_fv};
    solvers[work.target - FINA_T_N](&work, &r);
  }
  *line = result_text(0, r);
  return true;
}

// `L <n> <num>...` or `Lc <n> <re>,<im>...` from words[from..] into a work block.
bool list_of(const Words& w, size_t from, CalcValue* list) {
  unsigned n = 0;
  char tail = 0;
  // The %c catches trailing characters: "3" converts one item, while "3x" converts two and is
  // refused. The word count must match exactly, so "L 3 1 2" fails as well.
  if (w.size() < from + 2 || (w[from] != "L" && w[from] != "Lc") ||
      std::sscanf(w[from + 1].c_str(), "%u%c", &n, &tail) != 1 || n > 999 || w.size() != from + 2 + n)
    return false;
  const bool cplx = w[from] == "Lc";
  *list = {};
  // An empty list is only the kind byte, with no mat_new call.
  list->b[0] = kValListKind;
  if (n == 0) return true;
  if (!mat_new(list, kValListKind, n, 1, cplx)) return false;
  for (uint32_t k = 0; k < n; ++k) {
    const std::string& text = w[from + 2 + k];
    // Without a comma an Lc item is a plain real: npos makes substr take the whole word, and im
    // stays zero.
    const size_t comma = cplx ? text.find(',') : std::string::npos;
    CalcValue e{};
    BcdReal re, im{};
    // mat_new has succeeded by now, so a bad number must release the list here; the caller just
    // returns on false.
    if (!real_of(text.substr(0, comma), &re) || (comma != std::string::npos && !real_of(text.substr(comma + 1), &im)))
      return mat_release(list), false;
    std::memcpy(e.b, re.bytes, 12);
    std::memcpy(e.b + 12, im.bytes, 12);
    // The real part fills bytes 0 to 11 and the imaginary part bytes 12 to 23. The 0x80 mark goes
    // on only for a non-zero imaginary part, so "3,0" is stored as a real and "3,1" as a complex
    // number.
    if (!fina_is_zero(im)) e.b[0] |= 0x80;
    mat_put(list, k, &e);
  }
  return true;
}

bool run_cash(const Words& w, std::string* line) {
  FinaMemory arg = fina_mem_default();
  FinaWork work{};
  CalcValue list;
  // list_of stands last in this chain so that no later test can fail and leave a filled list
  // unreleased.
  if (w.size() < 3 ||
      !pick<uint32_t>(w[1], {{"npv", FINA_T_NPV}, {"irr", FINA_T_IRR}, {"pbp", FINA_T_PBP}, {"nfv", FINA_T_NFV}},
                      &work.target) ||
      !real_of(w[2], &arg.rate) || !list_of(w, 3, &list))
    return false;
  arg.list_number = -1;
  // work receives a byte copy of the list value. The release below goes through list alone, once,
  // and has to wait until the calculation is over.
  std::memcpy(work.cash_flows.b, list.b, sizeof work.cash_flows.b);
  BcdReal r{};
  const uint16_t code = fina_cash_flow(arg, &work, &r);
  mat_release(&list);
  *line = result_text(code, r);
  return true;
}

// All five leading numbers are real inputs here, unlike in run_tvm, where one slot is cleared. P/Y
// and C/Y keep their defaults when left out.
bool run_amort(const Words& w, std::string* line) {
  FinaMemory arg = fina_mem_default();
  FinaWork work{};
  if (w.size() < 2 ||
      !pick<uint32_t>(w[1],
                      {{"bal", FINA_T_BAL},
                       {"int", FINA_T_INT},
                       {"prn", FINA_T_PRN},
                       {"sint", FINA_T_SUM_INT},
                       {"sprn", FINA_T_SUM_PRN}},
                      &work.target) ||
      !fields_of(w, 2, {&arg.pm1, &arg.pm2, &arg.rate, &arg.pv, &arg.pmt, &arg.py, &arg.cy}, 5))
    return false;
  BcdReal r{};
  const uint16_t code = fina_amortize(arg, &work, &r);
  *line = result_text(code, r);
  return true;
}

// Length and characters are checked first, so std::stoul gets two hex digits each time and cannot
// throw. "0A1f" appends 0x0A and 0x1F; empty text is refused.
bool hex_bytes(const std::string& text, std::vector<uint8_t>* out) {
  if (text.empty() || text.size() % 2 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  for (size_t k = 0; k < text.size(); k += 2)
    out->push_back(static_cast<uint8_t>(std::stoul(text.substr(k, 2), nullptr, 16)));
  return true;
}

// False means an unknown mem- name or a wrong argument. A storage call that fails still returns
// true, as its code or "-" is the answer to print.
bool run_mem(const Words& w, std::string* line) {
  if (w[0] == "mem-ensure" && w.size() == 1) {
    *line = "mem-ensure -> " + std::to_string(fina_mem_ensure());
    return true;
  }
  if (w[0] == "mem-set" && w.size() == 3) {
    unsigned offset = 0;
    char tail = 0;
    std::vector<uint8_t> bytes;
    if (std::sscanf(w[1].c_str(), "%u%c", &offset, &tail) != 1 || !hex_bytes(w[2], &bytes)) return false;
    const int code =
        var_write_named_bytes(kFinaFolder, kFinaItem, bytes.data(), offset, static_cast<uint32_t>(bytes.size()));
    *line = "mem-set -> " + std::to_string(code);
    return true;
  }
  if (w[0] == "mem-dump" && w.size() == 1) {
    // The lookup supplies the size for the buffer. An item of size 0 skips the read, and a failed
    // lookup or read prints "-".
    uint32_t size = 0;
    if (var_find_named(kFinaFolder, kFinaItem, &size) != VAR_OK) return *line = "-", true;
    std::vector<uint8_t> bytes(size);
    if (size && var_read_current(1, size, bytes.data()) != VAR_OK) return *line = "-", true;
    *line = expr_hex(bytes.data(), bytes.size());
    return true;
  }
  return false;
}

// Options and operations are collected first, then expr_prepare runs once and the operations
// follow in order on the same memory. What mem-set writes is therefore what a later mem-dump
// prints.
int fina(const ProbeArgs& args) {
  ExprOptions prepared;
  std::vector<std::string> ops;
  for (size_t i = 0; i < args.size(); ++i) {
    // --set counts only before the first operation; after that the word is taken as an operation
    // itself.
    if (args[i] == "--set" && i + 1 < args.size() && ops.empty()) {
      unsigned n = 0, v = 0;
      char tail = 0;
      // "%u=%u%c" must convert exactly two items: "5=2" passes, "5=2x" converts three. The value
      // must fit one SETUP byte, so "5=300" is a usage error.
      if (std::sscanf(args[++i].c_str(), "%u=%u%c", &n, &v, &tail) != 2 || n >= kSetupSize || v > 255)
        return probe_usage("fina");
      prepared.sets.emplace_back(n, v);
    } else {
      // Refusing blank text here guarantees that op[0] exists in the loop below.
      if (split(args[i]).empty()) return probe_usage("fina");
      ops.push_back(args[i]);
    }
  }
  if (ops.empty()) return probe_usage("fina");
  if (!expr_prepare(prepared)) return 1;
  for (const std::string& text : ops) {
    const Words op = split(text);
    std::string line;
    bool ok = false;
    if (op[0] == "tvm") {
      ok = run_tvm(op, &line);
    } else if (op[0] == "cash") {
      ok = run_cash(op, &line);
    } else if (op[0] == "amort") {
      ok = run_amort(op, &line);
    } else if (op[0].rfind("mem-", 0) == 0) {
      ok = run_mem(op, &line);
    } else if (call_known(text)) {
      // Shared calls bypass the common printf below, hence the continue. A non-zero status ends
      // the run at once and becomes the exit status.
      if (const int status = call_run(text)) return status;
      continue;
    }
    // An unmatched name arrives here too, with ok still false. Lines of earlier operations have
    // already been printed by then.
    if (!ok) return probe_usage("fina");
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

ProbeCommand reg("fina", fina,
                 "[--set N=V]... OP...  (OP one argument: 'tvm T n i pv pmt fv [py [cy]]', "
                 "'cash T i L <n> <num>...', 'amort T pm1 pm2 i pv pmt [py [cy]]', mem-ensure, "
                 "'mem-set OFFSET HEX', mem-dump)");

}  // namespace
