// orvantis-probe statcalc [--set N=V]... [--break-at-poll N] (OPLINE... | -):
// the statistical computation's operations on a cold main memory (default
// SETUP, then --set) that persists through the run, one output line per
// operation; an OPLINE may also be a call of the call table or a `mem` op.
// Statistics lists and matrices (see the README for the operations):
//   list N LIST, show N|ITEM, len N, get N I, put N I V, make N C, del N,
//   mat C MATRIX, mget C R K, mdel C, items
// and the distribution operations of probe_statcalc_dist.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/work/num_work.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"
#include "tools/bcdtool/bcdtool_value_text.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_statcalc.h"

// Runs statistical operations typed as text on one prepared calculator memory and prints their
// results. The statcalc function reads the leading options, prepares the memory, arms the break
// counters, then offers an operation line to list_op, to the other statcalc handlers and last to
// the call table, until one claims its first word. A handler sets known when the word is its own
// and returns false when the arguments are bad. Typed scalars enter through statcalc_scalar and
// leave through the two text functions. Lists and matrices stay in memory between lines, so one
// line can prepare data for the next.
bool statcalc_scalar(const std::string& w, BcdWork* out) {
  std::memset(out->bytes, 0, sizeof out->bytes);
  // The tag fills the high nibble of byte 0 and leaves the low digit nibble zero. Returning true
  // lets the callers below return the result directly.
  auto tagged = [&](uint8_t tag, uint16_t word) {
    out->bytes[0] = static_cast<uint8_t>(tag << 4);
    bcd_set_exp_word(out, word);
    return true;
  };
  if (w == "INF" || w == "+INF") return tagged(kBcdTagInfinity, kBcdExpOne);
  if (w == "-INF") return tagged(kBcdTagInfinity, kBcdExpOne + kBcdSignBit);
  if (w == "UNDEF") return tagged(kBcdTagUndefined, 0);
  if (w == "TRUE") return tagged(kBcdTagTrue, 0);
  if (w == "FALSE") return tagged(kBcdTagFalse, 0);
  // The code must use up the rest of the word and lie in 1 to 255: ERR12 gives 12, while ERR,
  // ERR0, ERR256 and ERR12a are refused.
  if (w.rfind("ERR", 0) == 0) {
    char* end = nullptr;
    const long code = std::strtol(w.c_str() + 3, &end, 10);
    if (w.size() == 3 || *end || code < 1 || code > 255) return false;
    num_work_set_error(out, static_cast<uint16_t>(code));
    return true;
  }
  if (w.empty() || w[0] == 'x' || !bcdtool_parse_value(w, out)) return false;
  // A typed fraction must become plain decimal here, because statcalc_work_text reads the digit
  // nibbles directly.
  num_work_to_plain(out);
  return true;
}

bool statcalc_scalar_real(const std::string& w, BcdReal* out) {
  BcdWork v;
  if (!statcalc_scalar(w, &v)) return false;
  num_from_work(&v, out);
  return true;
}

// Tagged values are named first, since they have no digits to print. Finite ones take their digits
// from nibbles 1 to 15 and the sign and exponent from the exponent word: digits 125 followed by
// zeros with exponent 2 give 1.25E2.
std::string statcalc_work_text(const BcdWork* x) {
  switch (bcd_classify(x)) {
    case kBcdClassError:
      return "ERR" + std::to_string(num_work_error_code(x));
    case kBcdClassTrue:
      return "TRUE";
    case kBcdClassFalse:
      return "FALSE";
    case kBcdClassPlusInf:
      return "INF";
    case kBcdClassMinusInf:
      return "-INF";
    case kBcdClassUndefined:
      return "UNDEF";
    default:
      break;
  }
  const uint16_t word = bcd_exp_word(x);
  if ((word & 0x0FFF) == 0 && (x->bytes[0] & 0x0F) == 0) return "0";
  std::string digits;
  for (int k = 1; k <= 15; ++k) digits += static_cast<char>('0' + bcd_nibble(x->bytes, k));
  // With only zeros, find_last_not_of returns npos and adding 1 wraps to 0, so the whole string is
  // erased and the next test prints 0.
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.empty()) return "0";
  std::string s = bcd_word_negative(word) ? "-" : "";
  s += digits.substr(0, 1);
  if (digits.size() > 1) s += "." + digits.substr(1);
  return s + "E" + std::to_string(bcd_exponent_of(bcd_exp_ptr(x)));
}

// A stored error keeps its code in byte 1, so it is printed without going through the number
// formatter.
std::string statcalc_real_text(const BcdReal* r) {
  if (val_is_error(r->bytes)) return "ERR" + std::to_string(r->bytes[1]);
  return expr_num_text(r->bytes);
}

namespace {

// The whole text must be a decimal integer within lo to hi. The output is written even when the
// result is false, so callers must test the result first.
bool parse_int(const std::string& s, long lo, long hi, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtol(s.c_str(), &end, 10);
  return !*end && *out >= lo && *out <= hi;
}

// An element `V` or `re,im` of a list or matrix.
bool element_of(const std::string& w, bool complex, CalcValue* v) {
  *v = {};
  BcdReal re{}, im{};
  const size_t comma = w.find(',');
  // The comma has to agree with the kind of list: 1,2 is refused in a real list and a lone 1 in a
  // complex one.
  if (complex != (comma != std::string::npos)) return false;
  if (!statcalc_scalar_real(complex ? w.substr(0, comma) : w, &re)) return false;
  if (complex && !statcalc_scalar_real(w.substr(comma + 1), &im)) return false;
  std::memcpy(v->b, re.bytes, 12);
  std::memcpy(v->b + 12, im.bytes, 12);
  // The top bit of byte 0 marks a complex value. It is set only for a nonzero imaginary part, so
  // 3,0 is stored as real 3, and an error in the real part keeps its first byte unchanged.
  bool zero = true;
  for (uint8_t b : im.bytes) zero &= b == 0;
  if (!zero && !val_is_error(v->b)) v->b[0] |= 0x80;
  return true;
}

}  // namespace

// The word count must match exactly, so nothing may follow the list: L 3 1 2 3 from first = 0
// needs 0 + 2 + 3 = 5 words. If an element is bad, out is left resized and partly filled.
bool statcalc_list_of(const StatWords& a, size_t first, std::vector<CalcValue>* out) {
  long n = 0;
  if (a.size() < first + 2 || (a[first] != "L" && a[first] != "Lc") || !parse_int(a[first + 1], 0, 999, &n) ||
      a.size() != first + 2 + static_cast<size_t>(n))
    return false;
  out->resize(static_cast<size_t>(n));
  for (long k = 0; k < n; ++k)
    if (!element_of(a[first + 2 + k], a[first] == "Lc", &(*out)[k])) return false;
  return true;
}

namespace {

std::string item_text(const char* name) {
  uint32_t size = 0;
  // The find has to come before the read, which names no item itself.
  if (var_find_by_kind(kVarKindList, name, &size) != 0 || size < kListHeader) return "absent";
  std::vector<uint8_t> bytes(size);
  if (var_read_current(1, size, bytes.data())) return "absent";
  // The element count is little-endian in bytes 8 and 9: 02 01 means 258.
  const uint32_t n = bytes[8] | bytes[9] << 8;
  // The 64-bit product cannot wrap, and the test keeps the loop below from indexing past the bytes
  // that were read.
  if (kListHeader + uint64_t{kListSlot} * n > size) return "absent";
  // Complexity is inferred from the size: there must be room for two slots per element. An empty
  // list would pass that test at any size, so n > 0 makes it count as real.
  const bool complex = size >= kListHeader + 2 * uint64_t{kListSlot} * n && n > 0;
  std::string s = std::to_string(n) + ":";
  for (uint32_t k = 0; k < n; ++k) {
    BcdReal re;
    std::memcpy(re.bytes, &bytes[kListHeader + kListSlot * k], 12);
    if (complex && !val_is_error(re.bytes)) re.bytes[0] &= 0x7F;
    s += " " + statcalc_real_text(&re);
    if (complex) {
      BcdReal im;
      // Imaginary parts follow all the real ones. With n = 3, element k = 1 has its real part in
      // slot 1 and its imaginary part in slot 4.
      std::memcpy(im.bytes, &bytes[kListHeader + kListSlot * (n + k)], 12);
      s += "," + statcalc_real_text(&im);
    }
  }
  return s;
}

std::string items_text() {
  uint32_t folder = 0;
  std::vector<std::string> names;
  if (mm_find_folder("main", &folder) == 0) {
    for (uint32_t k = 0; k < mm_folder_count(folder); ++k) {
      const uint32_t entry = mm_folder_table(folder) + k * kMmItemEntrySize;
      const uint8_t kind = var_kind_of_type(mm_area()[entry + 16]);
      if (kind != kVarKindList && kind != kVarKindMatrix) continue;
      // The ninth byte stays zero, so a name that fills all eight characters is still terminated.
      char name[9] = {};
      std::memcpy(name, mm_area() + entry, 8);
      names.emplace_back(name);
    }
  }
  // Sorting makes the output independent of the order of the folder table.
  std::sort(names.begin(), names.end());
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  return s;
}

// The list and matrix operations; false for bad arguments.
bool list_op(const std::string& op, const StatWords& a, bool* known, std::string* line) {
  *known = true;
  long n = 0, i = 0;
  auto number = [&](size_t k, long* out) { return a.size() > k && parse_int(a[k], -2147483648L, 2147483647L, out); };
  // The comma expression stores the text and yields true, so code() can end a chain of && tests.
  auto code = [&](int c) { return *line = std::to_string(c), true; };
  if (op == "list") {
    std::vector<CalcValue> values;
    uint8_t file = 0, list = 0;
    // All arguments are parsed before anything is deleted, so a bad line leaves the old list in
    // place.
    if (!number(0, &n) || !statcalc_list_of(a, 1, &values)) return false;
    if (!stat_list_address(static_cast<int32_t>(n), &file, &list)) return code(ERR_SYSTEM);
    var_list_delete(file, list);
    int c = var_list_create(file, list, 0);
    // The first failing store stops further stores; its code is printed and the list keeps what
    // was stored before it.
    for (const CalcValue& v : values)
      if (c == 0) c = var_list_store_element(file, list, 0, &v);
    return code(c);
  }
  if (op == "show") {
    if (a.size() != 1) return false;
    char name[9] = {};
    uint8_t file = 0, list = 0;
    // A word that is not an integer is taken as an item name, cut to eight characters. A number
    // without a list address leaves name empty, which prints absent.
    if (!parse_int(a[0], -2147483648L, 2147483647L, &n))
      std::snprintf(name, sizeof name, "%s", a[0].c_str());
    else if (stat_list_address(static_cast<int32_t>(n), &file, &list))
      var_list_item_name(file, list, name);
    *line = name[0] ? item_text(name) : "absent";
    return true;
  }
  if (op == "len")
    return a.size() == 1 && number(0, &n) && code(static_cast<int>(stat_list_length(static_cast<int32_t>(n))));
  if (op == "get") {
    // Index 0 and indexes past the end are let through on purpose of the range, so the firmware's
    // own code for them is what gets printed.
    if (a.size() != 2 || !number(0, &n) || !parse_int(a[1], 0, 65535, &i)) return false;
    BcdReal v;
    const uint16_t c = stat_get_list_element(static_cast<int32_t>(n), static_cast<uint32_t>(i), &v);
    *line = std::to_string(c) + (c ? "" : " " + statcalc_real_text(&v));
    return true;
  }
  if (op == "put") {
    BcdReal v;
    if (a.size() != 3 || !number(0, &n) || !parse_int(a[1], 0, 65535, &i) || !statcalc_scalar_real(a[2], &v))
      return false;
    return code(stat_put_list_element(static_cast<int32_t>(n), static_cast<uint32_t>(i), &v));
  }
  if (op == "make")
    return a.size() == 2 && number(0, &n) && parse_int(a[1], 0, 999, &i) &&
           code(stat_make_list(static_cast<int32_t>(n), static_cast<uint32_t>(i)));
  if (op == "del") {
    if (a.size() != 1 || !number(0, &n)) return false;
    stat_delete_list(static_cast<int32_t>(n));
    return code(0);
  }
  if (op == "mat") {
    long rows = 0, cols = 0;
    unsigned r = 0, c = 0;
    char tail = 0;
    // The trailing %c catches leftovers: 2x3 converts two fields and passes, 2x3y converts three
    // and is refused.
    if (a.size() < 3 || !parse_int(a[0], 0, 255, &n) || (a[1] != "M" && a[1] != "Mc") ||
        std::sscanf(a[2].c_str(), "%ux%u%c", &r, &c, &tail) != 2 || r < 1 || c < 1 || r > 999 || c > 999 ||
        a.size() != 3 + size_t{r} * c)
      return false;
    rows = r, cols = c;
    std::vector<CalcValue> values(static_cast<size_t>(rows * cols));
    for (size_t k = 0; k < values.size(); ++k)
      if (!element_of(a[3 + k], a[1] == "Mc", &values[k])) return false;
    const uint8_t m = static_cast<uint8_t>(n);
    stat_delete_matrix(m);
    int result = var_mat_create(m, r, c, 1);
    // Values come row by row, and rows and columns count from 1. In a 2x3 matrix k = 4 goes to row
    // 4 / 3 + 1 = 2, column 4 % 3 + 1 = 2.
    for (size_t k = 0; k < values.size() && result == 0; ++k)
      result =
          var_mat_store_element(m, static_cast<uint32_t>(k / c + 1), static_cast<uint32_t>(k % c + 1), &values[k], 1);
    return code(result);
  }
  if (op == "mget") {
    long row = 0, col = 0;
    if (a.size() != 3 || !parse_int(a[0], 0, 255, &n) || !parse_int(a[1], 0, 65535, &row) ||
        !parse_int(a[2], 0, 65535, &col))
      return false;
    BcdReal v;
    const uint16_t c =
        stat_get_matrix_element(static_cast<uint8_t>(n), static_cast<uint32_t>(row), static_cast<uint32_t>(col), &v);
    *line = std::to_string(c) + (c ? "" : " " + statcalc_real_text(&v));
    return true;
  }
  if (op == "mdel")
    return a.size() == 1 && parse_int(a[0], 0, 255, &n) && code(stat_delete_matrix(static_cast<uint8_t>(n)));
  if (op == "items") return a.empty() && (*line = items_text(), true);
  *known = false;
  return false;
}

StatWords words_of(const std::string& s) {
  std::istringstream in(s);
  StatWords out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

int statcalc(const ProbeArgs& args) {
  ExprOptions prepared;
  long break_at = 0;
  size_t i = 0;
  // Options end at the first word that is not one. An option without its value also ends them and
  // is then read as an operation.
  for (; i < args.size(); ++i) {
    unsigned n = 0, v = 0;
    char tail = 0;
    if (args[i] == "--set" && i + 1 < args.size()) {
      if (std::sscanf(args[++i].c_str(), "%u=%u%c", &n, &v, &tail) != 2 || n >= kSetupSize || v > 255)
        return probe_usage("statcalc");
      prepared.sets.emplace_back(static_cast<int>(n), static_cast<int>(v));
    } else if (args[i] == "--break-at-poll" && i + 1 < args.size()) {
      if (!parse_int(args[++i], 1, 1000000, &break_at)) return probe_usage("statcalc");
    } else {
      break;
    }
  }
  const ProbeArgs lines = probe_inputs(ProbeArgs(args.begin() + static_cast<long>(i), args.end()));
  if (lines.empty()) return probe_usage("statcalc");
  // Memory is prepared once, before the first operation, which is what lets its contents carry
  // over from line to line.
  if (!expr_prepare(prepared)) return 1;
  statcalc_break_at_poll(break_at);
  statcalc_reg_break_at_poll(break_at);
  for (const std::string& text : lines) {
    const StatWords w = words_of(text);
    if (w.empty()) continue;
    const StatWords rest(w.begin() + 1, w.end());
    bool known = false;
    std::string line;
    // Each later handler is tried only while known is false. A handler that knows the word but
    // refuses its arguments therefore stops the search, and ok stays false.
    bool ok = list_op(w[0], rest, &known, &line);
    if (!known) ok = statcalc_dist_op(w[0], rest, &known, &line);
    if (!known) ok = statcalc_reg_op(w[0], rest, &known, &line);
    if (!known) ok = statcalc_tests_op(w[0], rest, &known, &line);
    if (!known) ok = statcalc_anova_op(w[0], rest, &known, &line);
    // The call table gets the whole line, not its first word. Nothing is printed from line here,
    // and a nonzero code ends the run as the exit status.
    if (!known && call_known(text)) {
      if (int code = call_run(text)) return code;
      continue;
    }
    if (!ok) {
      std::fprintf(stderr, "statcalc: bad operation: %s\n", text.c_str());
      return probe_usage("statcalc");
    }
    std::printf("%s\n", line.c_str());
  }
  // Zero disarms both counters, so polls after this run are not counted towards a break.
  statcalc_break_at_poll(0);
  statcalc_reg_break_at_poll(0);
  return 0;
}

ProbeCommand reg("statcalc", statcalc, "[--set N=V]... [--break-at-poll N] (OPLINE... | -)");

}  // namespace
