// The regression side of `orvantis-probe statcalc`: the regression workers,
// quartiles, frequency copies and list sums on statistics lists, and the
// count of recorded work blocks (`slots`), by which a check sees that a
// failing worker returned every block.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/regress/graph_stats.h"
#include "firmware/statcalc/regress/list_sums.h"
#include "firmware/statcalc/regress/quartiles.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statcalc/regress/regress.h"
#include "firmware/statcalc/regress/stat_freq.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"
#include "tools/orvantis-probe/probe_statcalc.h"

namespace {

// Accepts a whole decimal number from -1000000 to 1000000, a range that makes the narrowing to
// int32_t exact. The empty word needs its own test because strtol leaves end at the terminator
// there, just as after a full parse. On failure *n keeps its old value.
bool list_number(const std::string& w, int32_t* n) {
  char* end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end || v < -1000000 || v > 1000000) return false;
  *n = static_cast<int32_t>(v);
  return true;
}

// Statistics list n as a list value in a work block of its own (released by
// the destructor); a list that is missing or empty is error value 77, a
// number that names no list 23.
struct ProbeList {
  // ref is what the workers get, either a list value or an error value. handle stays 0 on each
  // error path, so the destructor then frees nothing.
  ListRef ref{};
  uint32_t handle = 0;
  explicit ProbeList(int32_t n) {
    uint8_t file = 0, number = 0;
    if (!stat_list_address(n, &file, &number)) {
      val_set_error(ref.b, ERR_SYSTEM);
      return;
    }
    const uint32_t count = var_list_dim(file, number);
    if (count == 0) {
      val_set_error(ref.b, ERR_NO_DATA);
      return;
    }
    const bool complex = !var_list_is_real(file, number);
    // An element takes 12 bytes, or 24 in a complex list. The real parts come first and the
    // imaginary parts follow as a second run: 3 complex elements take 72 bytes, with real parts at
    // 0, 12 and 24 and imaginary parts at 36, 48 and 60.
    handle = var_alloc(12 * count * (complex ? 2 : 1));
    if (!handle) {
      val_set_error(ref.b, 4);
      return;
    }
    auto* block = static_cast<uint8_t*>(var_work_block_ptr(handle));
    for (uint32_t i = 0; i < count; ++i) {
      CalcValue v{};
      var_list_get(file, number, i + 1, &v);
      std::memcpy(block + 12 * i, v.b, 12);
      if (complex) std::memcpy(block + 12 * (count + i), v.b + 12, 12);
    }
    CalcValue v{};
    val_set_ref(&v, kValListKind, static_cast<uint16_t>(count), 1, handle, complex);
    std::memcpy(ref.b, v.b, 12);
  }
  ~ProbeList() {
    if (handle) var_free(handle);
  }
  // A copy would hold the same handle and free the block a second time.
  ProbeList(const ProbeList&) = delete;
  ProbeList& operator=(const ProbeList&) = delete;
};

// Success prints 0 and the number, failure the code from byte 1 of the error value. A failure that
// left no error value prints a bare 0 with no number after it.
std::string value_line(int ok, const CalcValue& out) {
  BcdReal r;
  std::memcpy(r.bytes, out.b, 12);
  if (!ok) return std::to_string(val_is_error(out.b) ? out.b[1] : 0);
  return "0 " + statcalc_real_text(&r);
}

using Worker = int (*)(const ListRef*, const ListRef*, const ListRef*, ListRef*);

// The worker of a RegressionKind with its polynomial degree (0: none).
bool worker_of(long kind, Worker* w, int* degree) {
  *w = nullptr, *degree = 0;
  switch (kind) {
    case kRegLinearAxB:
    case kRegLinearABx:
      *degree = 1;
      return true;
    case kRegQuad:
      *degree = 2;
      return true;
    case kRegCubic:
      *degree = 3;
      return true;
    case kRegQuart:
      *degree = 4;
      return true;
    case kRegMedMed:
      *w = reg_med_med;
      return true;
    // These two keep a null worker and degree 0 although the kind is accepted, because their
    // functions take no frequency argument; reg_line calls them by name.
    case kRegLogistic:
    case kRegSin:
      return true;
    case kRegLog:
      *w = reg_log;
      return true;
    case kRegExpE:
      *w = reg_exp_e;
      return true;
    case kRegPower:
      *w = reg_power;
      return true;
    case kRegExpB:
      *w = reg_exp_b;
      return true;
    default:
      return false;
  }
}

// Reads `KIND x=N y=N [f=N]`. False means malformed words; an error from the worker is a normal
// result, printed as its code with true returned.
bool reg_line(const StatWords& a, std::string* line) {
  long kind = 0;
  Worker w;
  int degree = 0;
  if (a.size() < 3 || a.size() > 4) return false;
  char* end = nullptr;
  kind = std::strtol(a[0].c_str(), &end, 10);
  if (*end || !worker_of(kind, &w, &degree)) return false;
  int32_t x = 0, y = 0, f = 0;
  // rfind with position 0 gives 0 just when the word starts with the prefix, so any nonzero result
  // means the prefix is absent.
  if (a[1].rfind("x=", 0) || !list_number(a[1].substr(2), &x) || a[2].rfind("y=", 0) ||
      !list_number(a[2].substr(2), &y))
    return false;
  const bool has_f = a.size() == 4;
  if (has_f && (kind == kRegLogistic || kind == kRegSin)) return false;  // they take no frequencies
  if (has_f && (a[3].rfind("f=", 0) || !list_number(a[3].substr(2), &f))) return false;
  // lf is built even without f=, but fp is then null and its content never reaches a worker. The
  // three copies live until the function returns, so a later `slots` no longer counts them.
  ProbeList lx(x), ly(y), lf(has_f ? f : 0);
  ListRef slot{};
  const ListRef* fp = has_f ? &lf.ref : nullptr;
  int ok = 0;
  if (kind == kRegLogistic)
    ok = reg_logistic(&lx.ref, &ly.ref, &slot);
  else if (kind == kRegSin)
    ok = reg_sin(&lx.ref, &ly.ref, &slot);
  else
    ok = degree ? reg_polynomial(&lx.ref, &ly.ref, fp, degree, &slot) : w(&lx.ref, &ly.ref, fp, &slot);
  // The assignment binds tighter than the comma, so the line is set first and true is what is
  // returned. The same form recurs below.
  if (!ok) return *line = std::to_string(slot.b[1]), true;
  // The vector must have its full size before the call, which writes through a bare pointer.
  std::vector<BcdReal> values(listref_count(slot));
  reg_take_result_list(&slot, values.data());
  *line = "0";
  for (const BcdReal& v : values) *line += " " + statcalc_real_text(&v);
  return true;
}

// Counts the nonzero entries of the address table. Comparing the number before and after a command
// shows whether blocks stayed behind.
uint32_t recorded_slots() {
  uint32_t n = 0;
  for (uint32_t h : g_work_block_addr) n += h != 0;
  return n;
}

long g_break_at = 0, g_polls = 0;
int counting_poll() {
  // The equality makes the key go out once, at the chosen poll, and it is queued before
  // num_poll_break runs for that same poll. With g_break_at 3, polls 1 and 2 post nothing and poll
  // 3 posts the key.
  if (++g_polls == g_break_at) key_post_matrix(1, 1, 0, 0);  // AC/ON
  return num_poll_break();
}

}  // namespace

// Starts the count afresh and installs the counting poll; 0 takes it out again. The count runs on
// across later commands until the next call here.
void statcalc_reg_break_at_poll(long n) {
  g_break_at = n;
  g_polls = 0;
  reg_set_poll(n ? counting_poll : nullptr);
}

// Two results are kept apart: known tells whether the operation belongs here, the return value
// whether its words were well formed. An error code from the firmware still returns true, with the
// code in the line.
bool statcalc_reg_op(const std::string& op, const StatWords& a, bool* known, std::string* line) {
  *known = true;
  int32_t n = 0, m = 0, k = 0;
  CalcValue out{};
  if (op == "reg") return reg_line(a, line);
  // With extra words the && stops early, so the line is left untouched and false is returned.
  if (op == "slots") return a.empty() && (*line = std::to_string(recorded_slots()), true);
  if (op == "q1" || op == "q3") {
    if (a.empty() || a.size() > 2 || !list_number(a[0], &n) || (a.size() == 2 && !list_number(a[1], &m))) return false;
    // With one word freq is built from 0 and stays unused; the word count, not the content of
    // freq, picks the worker below.
    ProbeList data(n), freq(a.size() == 2 ? m : 0);
    int ok = 0;
    if (a.size() == 1)
      ok = op == "q1" ? stat_list_q1(&data.ref, &out) : stat_list_q3(&data.ref, &out);
    else
      ok = op == "q1" ? stat_list_q1_freq(&data.ref, &freq.ref, &out) : stat_list_q3_freq(&data.ref, &freq.ref, &out);
    return *line = value_line(ok, out), true;
  }
  if (op == "freq") {
    if (a.size() != 1 || !list_number(a[0], &n)) return false;
    ProbeList f(n);
    // This operation reads the block itself instead of passing ref to a worker, so a list error
    // must end it here: there is no block behind handle 0.
    if (val_is_error(f.ref.b)) return *line = std::to_string(f.ref.b[1]), true;
    const uint32_t count = listref_count(f.ref);
    std::vector<BcdReal> copy(count);
    BcdReal total;
    int32_t whole = 0;
    // The real parts lie first and without gaps, so the block can be read as an array of count
    // reals. Imaginary parts of a complex list are not looked at.
    auto* src = reinterpret_cast<const BcdReal*>(var_work_block_ptr(f.handle));
    const uint16_t c = stat_freq_copy(src, copy.data(), count, &total, &whole);
    // A nonzero code ends the operation. Otherwise the sign of whole chooses the output: 0 or more
    // prints whole itself, a negative value prints the real total.
    if (c) return *line = std::to_string(c), true;
    *line = whole >= 0 ? "0 whole=" + std::to_string(whole) : "0 weights total=" + statcalc_real_text(&total);
    return true;
  }
  if (op == "sumxy") {
    if (a.size() < 2 || a.size() > 3 || !list_number(a[0], &n) || !list_number(a[1], &m) ||
        (a.size() == 3 && !list_number(a[2], &k)))
      return false;
    ProbeList x(n), y(m), f(a.size() == 3 ? k : 0);
    const int ok = a.size() == 3 ? stat_sum_xy_freq(&x.ref, &y.ref, &f.ref, &out) : stat_sum_xy(&x.ref, &y.ref, &out);
    return *line = value_line(ok, out), true;
  }
  if (op == "count" || op == "psum" || op == "pmean") {
    if (a.size() != 1 || !list_number(a[0], &n)) return false;
    ProbeList l(n);
    const int ok = op == "count"  ? list_count_value(&l.ref, &out)
                   : op == "psum" ? list_sum_plain(&l.ref, &out)
                                  : list_mean_plain(&l.ref, &out);
    return *line = value_line(ok, out), true;
  }
  if (op == "mode") {
    if (a.empty() || a.size() > 2 || !list_number(a[0], &n) || (a.size() == 2 && !list_number(a[1], &m))) return false;
    // Takes list numbers, not list values, so no ProbeList is needed; 0 stands for the absent
    // frequency list.
    const uint16_t c = stat_mode(n, a.size() == 2 ? m : 0, &out);
    BcdReal r;
    std::memcpy(r.bytes, out.b, 12);
    return *line = c ? std::to_string(c) : "0 maxfreq=" + statcalc_real_text(&r), true;
  }
  if (op == "npp")
    return a.size() == 3 && list_number(a[0], &n) && list_number(a[1], &m) && list_number(a[2], &k) &&
           (*line = std::to_string(stat_normal_plot_data(n, m, k)), true);
  // The word is parsed as a real, not a list number. z is printed only when the code is 0.
  if (op == "probit") {
    BcdReal p, z{};
    if (a.size() != 1 || !statcalc_scalar_real(a[0], &p)) return false;
    const uint16_t c = stat_npp_quantile(&p, &z);
    return *line = c ? std::to_string(c) : "0 " + statcalc_real_text(&z), true;
  }
  if (op == "seqcheck") {
    BcdReal s, e, step;
    if (a.size() != 3 || !statcalc_scalar_real(a[0], &s) || !statcalc_scalar_real(a[1], &e) ||
        !statcalc_scalar_real(a[2], &step))
      return false;
    uint16_t code = 0;
    // The line is the code alone, and it stays 0 unless the check sets it.
    list_seq_check(&s, &e, &step, &code);
    return *line = std::to_string(code), true;
  }
  *known = false;
  return false;
}
