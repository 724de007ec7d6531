// The distribution side of `orvantis-probe statcalc`:
//   store V                    dist_store_result of a working value
//   check NAME V [V2]          a core's check: `<code> <value after>`
//   valid NAME V               an argument validator: the code
//   block FAMILY FIELD=V...    the block's bytes in hex after params-in and -out
//   loop NAME FIELD=V...       list loop NAME on the test core: the code
//   dist NAME FIELD=V...       a distribution on its core: `<code> FIELD=v...`
//                              (NAME normpd ... invhypergeocd; the discrete
//                              inverses add differs= xInv= xInvLow= area=)
//   steparea A                 dist_area_step_down: `<ret> <lowered> step=<v>`
//   sf NAME ARG...             a special function: `<code> v [v]` (lngamma X,
//                              gammap A X, gammaq A X, lnbetahalf A, lnbeta A B,
//                              betainc Q A B X, erf X KIND, inverf TARGET AREA RULE,
//                              ttail U NU, tkernel NU X)
//   crit normal C              the normal critical value of level C
//   crit t C DF                the t critical values of level C
//   recdist NAME [list]        recorder NAME (normpd ... invhypergeocd) on the
//                              block of the last dist or block: its code
//   record                     "STATV0": `<code> <a1> <a2> <count>: v...`,
//                              or `absent`
// Fields are the block's names (x, Lower, Upper, Area, sigma, mu, df, n:df,
// d:df, Numtrial, p, n, M, N and the results), the words setup19, tail,
// list1, list2, and rl=F:N,F:N,F:N for the three ResultLists.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/stat/record/stat_record.h"
#include "firmware/statcalc/dist/commands/dist_func_table.h"
#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_inv_recheck.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/t/dist_t.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe_statcalc.h"
#include "tools/orvantis-probe/statcalc_test_core.h"

namespace {

// Turns FIELD=V words into the parameter blocks of the distribution code, runs the chosen check,
// core, list loop, special function or recorder, and prints codes and values as text. A table
// describes each family's block, so block_of can fill any of them by field name. The block, loop
// and dist operations share a route from words to block to working copy; block and dist also
// convert back and keep the block for a later recdist. The break counter is shared state, reset by
// statcalc_break_at_poll.
enum class FieldKind { Real, Word, Lists };
// The offset counts bytes from the start of the family's block. The kind decides how the text is
// read and what is written there: a 12-byte real, a word, or six single bytes for the result
// lists.
struct Field {
  const char* name;
  FieldKind kind;
  size_t offset;
};

// The two conversions take void pointers so that one table can hold families with different block
// and work types. The caller must therefore pass a block and a working copy that belong to this
// same family.
struct Family {
  const char* name;
  size_t block_size;
  void (*in)(const void* block, void* work);
  void (*out)(const void* work, void* block);
  std::vector<Field> fields;
};

// In and Out are template arguments rather than function arguments, so the lambdas capture nothing
// and can turn into the plain function pointers that Family stores.
template <class P, class W, void (*In)(const P*, W*), void (*Out)(const W*, P*)>
Family family(const char* name, std::vector<Field> fields) {
  return {name, sizeof(P), [](const void* b, void* w) { In(static_cast<const P*>(b), static_cast<W*>(w)); },
          [](const void* w, void* b) { Out(static_cast<const W*>(w), static_cast<P*>(b)); }, std::move(fields)};
}

// The label is separate from the member because names such as n:df are not C++ identifiers, and
// because one member may carry several labels.
#define REAL(P, name, member) \
  Field { name, FieldKind::Real, offsetof(P, member) }
#define WORD(P, member) \
  Field { #member, FieldKind::Word, offsetof(P, member) }
#define WORDS(P) WORD(P, setup19), WORD(P, list1), WORD(P, list2)

// The table is built on first use and lives until the program ends, so pointers to its entries
// stay valid. Some labels share a member: x and Upper in binom, mu and p in poisson, xInv and tLow
// in t. If both labels are given, the later word wins.
const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      family<NormParams, NormWork, dist_normal_params_in, dist_normal_params_out>(
          "normal",
          {WORDS(NormParams), WORD(NormParams, tail), REAL(NormParams, "x", x), REAL(NormParams, "Lower", lower),
           REAL(NormParams, "Upper", upper), REAL(NormParams, "Area", area), REAL(NormParams, "sigma", sigma),
           REAL(NormParams, "mu", mu), REAL(NormParams, "density", density), REAL(NormParams, "p", p),
           REAL(NormParams, "x1InvN", x1_inv), REAL(NormParams, "x2InvN", x2_inv), REAL(NormParams, "zLow", z_low),
           REAL(NormParams, "zUp", z_up), Field{"rl", FieldKind::Lists, offsetof(NormParams, result_lists)}}),
      family<TParams, TWork, dist_t_params_in, dist_t_params_out>(
          "t", {WORDS(TParams), REAL(TParams, "x", x), REAL(TParams, "Lower", lower), REAL(TParams, "Upper", upper),
                REAL(TParams, "Area", area), REAL(TParams, "df", df), REAL(TParams, "density", density),
                REAL(TParams, "p", p), REAL(TParams, "xInv", x_inv), REAL(TParams, "tLow", x_inv),
                REAL(TParams, "tUp", t_up), Field{"rl", FieldKind::Lists, offsetof(TParams, result_lists)}}),
      family<ChiParams, ChiWork, dist_chi2_params_in, dist_chi2_params_out>(
          "chi2", {WORDS(ChiParams), REAL(ChiParams, "x", x), REAL(ChiParams, "Lower", lower),
                   REAL(ChiParams, "Upper", upper), REAL(ChiParams, "df", df), REAL(ChiParams, "Area", area),
                   REAL(ChiParams, "density", density), REAL(ChiParams, "p", p), REAL(ChiParams, "xInv", x_inv)}),
      family<FParams, FWork, dist_f_params_in, dist_f_params_out>(
          "f", {WORDS(FParams), REAL(FParams, "x", x), REAL(FParams, "Lower", lower), REAL(FParams, "Upper", upper),
                REAL(FParams, "n:df", n_df), REAL(FParams, "d:df", d_df), REAL(FParams, "Area", area),
                REAL(FParams, "density", density), REAL(FParams, "p", p), REAL(FParams, "xInv", x_inv)}),
      family<BinomParams, BinomWork, dist_binom_params_in, dist_binom_params_out>(
          "binom", {WORDS(BinomParams), REAL(BinomParams, "Numtrial", numtrial), REAL(BinomParams, "p", p),
                    REAL(BinomParams, "Area", area), REAL(BinomParams, "x", x), REAL(BinomParams, "Upper", x),
                    REAL(BinomParams, "Lower", lower), REAL(BinomParams, "result", result)}),
      family<PoissonParams, PoissonWork, dist_poisson_params_in, dist_poisson_params_out>(
          "poisson", {WORDS(PoissonParams), REAL(PoissonParams, "mu", mu), REAL(PoissonParams, "p", mu),
                      REAL(PoissonParams, "x", x), REAL(PoissonParams, "Upper", x), REAL(PoissonParams, "Lower", lower),
                      REAL(PoissonParams, "Area", area), REAL(PoissonParams, "result", result)}),
      family<HypergeoParams, HypergeoWork, dist_hypergeo_params_in, dist_hypergeo_params_out>(
          "hypergeo",
          {WORDS(HypergeoParams), REAL(HypergeoParams, "x", x), REAL(HypergeoParams, "Upper", x),
           REAL(HypergeoParams, "Lower", lower), REAL(HypergeoParams, "n", n), REAL(HypergeoParams, "N", N),
           REAL(HypergeoParams, "M", M), REAL(HypergeoParams, "Area", area), REAL(HypergeoParams, "result", result)}),
  };
  return all;
}

const Family* family_named(const std::string& name) {
  for (const Family& f : families())
    if (name == f.name) return &f;
  return nullptr;
}

// Geometric runs on the poisson block, where the label p writes the member mu. The names returned
// here must match those in families().
const char* family_of(DistFamily f) {
  switch (f) {
    case DistFamily::Normal:
      return "normal";
    case DistFamily::T:
      return "t";
    case DistFamily::Chi2:
      return "chi2";
    case DistFamily::F:
      return "f";
    case DistFamily::Binomial:
      return "binom";
    case DistFamily::Poisson:
    case DistFamily::Geometric:
      return "poisson";
    case DistFamily::Hypergeo:
      return "hypergeo";
  }
  // No family has an empty name, so a value outside the cases makes family_named return null and
  // the operation is refused.
  return "";
}

// `F:N,F:N,F:N` into three ResultLists.
bool result_lists_of(const std::string& text, uint8_t* out) {
  unsigned v[6];
  char tail = 0;
  // Exactly six numbers must convert; a seventh conversion means that text follows them.
  // 1:2,1:3,1:4 becomes the bytes 1 2 1 3 1 4.
  if (std::sscanf(text.c_str(), "%u:%u,%u:%u,%u:%u%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &tail) != 6)
    return false;
  // Each number has to fit one byte. Entries before a bad one are already written, so the caller
  // must drop the block when this returns false.
  for (int k = 0; k < 6; ++k) {
    if (v[k] > 255) return false;
    out[k] = static_cast<uint8_t>(v[k]);
  }
  return true;
}

// The block from FIELD=V words (every other byte zero).
bool block_of(const Family& f, const StatWords& a, size_t first, std::vector<uint8_t>* block) {
  block->assign(f.block_size, 0);
  for (size_t k = first; k < a.size(); ++k) {
    const size_t eq = a[k].find('=');
    if (eq == std::string::npos) return false;
    const std::string name = a[k].substr(0, eq), value = a[k].substr(eq + 1);
    // Names are compared with their case, which matters in hypergeo, where n and N are different
    // fields. An unknown name makes the whole operation fail.
    const Field* field = nullptr;
    for (const Field& candidate : f.fields)
      if (name == candidate.name) field = &candidate;
    if (!field) return false;
    uint8_t* at = block->data() + field->offset;
    if (field->kind == FieldKind::Lists) {
      if (!result_lists_of(value, at)) return false;
    } else if (field->kind == FieldKind::Word) {
      char* end = nullptr;
      const long long v = std::strtoll(value.c_str(), &end, 10);
      // The range covers signed and unsigned 32-bit input, so -1 and 4294967295 both store the
      // word 0xFFFFFFFF.
      if (value.empty() || *end || v < -2147483648LL || v > 4294967295LL) return false;
      reinterpret_cast<DistWord*>(at)->set(static_cast<uint32_t>(v));
    } else {
      BcdWork w;
      if (!statcalc_scalar(value, &w)) return false;
      num_from_work(&w, reinterpret_cast<BcdReal*>(at));
    }
  }
  return true;
}

// A g_break_at of 0 means no break: g_polls is raised before it is compared, so the first value
// tested is 1.
long g_break_at = 0, g_polls = 0;
// The block of the last `dist` or `block` operation, for `recdist`.
std::vector<uint8_t> g_last_block;
int counting_poll() {
  // The key is posted before the real poll runs, so it is already queued when poll N looks for a
  // break. Testing for equality posts it once, not on each later poll.
  if (++g_polls == g_break_at) key_post_matrix(1, 1, 0, 0);  // AC/ON
  return num_poll_break();
}

// ---- the operations -------------------------------------------------------------

bool check(const StatWords& a, std::string* line) {
  using Check = uint16_t (*)(const BcdWork*);
  // The checks in this table take a const value and leave it alone. The finite and flush checks
  // are called separately on v, whose value after the call is what gets printed.
  static const std::pair<const char*, Check> reading[] = {{"positive", dist_w_check_positive},
                                                          {"integer", dist_w_check_integer},
                                                          {"nonneg_int", dist_w_check_nonneg_int},
                                                          {"positive_int", dist_w_check_positive_int},
                                                          {"prob", dist_w_check_prob},
                                                          {"nonneg", dist_w_check_nonneg}};
  BcdWork v, v2;
  if (a.size() < 2 || !statcalc_scalar(a[1], &v)) return false;
  uint16_t code = 0;
  bool found = false;
  for (const auto& [name, fn] : reading)
    if (a[0] == name) code = fn(&v), found = true;
  // Only bounds takes a second value; for the other names an extra word is refused. The output
  // still shows just the first value.
  if (a[0] == "bounds") {
    if (a.size() != 3 || !statcalc_scalar(a[2], &v2)) return false;
    code = dist_w_check_bounds(&v, &v2), found = true;
  } else if (a.size() != 2) {
    return false;
  }
  if (a[0] == "finite") code = dist_w_check_finite(&v), found = true;
  if (a[0] == "flush") code = dist_w_flush_tiny(&v), found = true;
  if (!found) return false;
  *line = std::to_string(code) + " " + statcalc_work_text(&v);
  return true;
}

// The validators read stored reals, so the word goes through the 12-byte form first. That is the
// difference from check, which passes working values.
bool valid(const StatWords& a, std::string* line) {
  using Validator = uint16_t (*)(const BcdReal*);
  static const std::pair<const char*, Validator> all[] = {{"positive_int", dist_check_positive_int},
                                                          {"nonneg_int", dist_check_nonneg_int},
                                                          {"nonneg", dist_check_nonneg},
                                                          {"positive", dist_check_positive},
                                                          {"level", dist_check_level},
                                                          {"unit", dist_check_unit_interval}};
  BcdReal v;
  if (a.size() != 2 || !statcalc_scalar_real(a[1], &v)) return false;
  for (const auto& [name, fn] : all)
    if (a[0] == name) return *line = std::to_string(fn(&v)), true;
  return false;
}

// Room for the largest working copy.
struct WorkBuffer {
  // The bytes are used as the working structure of whichever family is running, hence the
  // alignment. The working structure of a family added to the table must fit in this size too.
  alignas(8) uint8_t bytes[512];
};

bool block(const StatWords& a, std::string* line) {
  const Family* f = a.empty() ? nullptr : family_named(a[0]);
  std::vector<uint8_t> bytes;
  if (!f || !block_of(*f, a, 1, &bytes)) return false;
  // No core runs between the two conversions, so the printed bytes show what params-in followed by
  // params-out does to the typed fields.
  WorkBuffer work{};
  f->in(bytes.data(), work.bytes);
  f->out(work.bytes, bytes.data());
  *line = expr_hex(bytes.data(), bytes.size());
  // The converted bytes are kept, not the ones first built from the words, so recdist works on the
  // same block that was printed.
  g_last_block = bytes;
  return true;
}

bool loop(const StatWords& a, std::string* line) {
  // The loop's row names its family, and the family gives the block layout. An unknown loop leaves
  // row and f null and is reported as a bad operation.
  const DistListLoop* row = a.empty() ? nullptr : dist_list_loop_find(a[0].c_str());
  const Family* f = row ? family_named(family_of(row->family)) : nullptr;
  std::vector<uint8_t> bytes;
  if (!f || !block_of(*f, a, 1, &bytes)) return false;
  WorkBuffer work{};
  f->in(bytes.data(), work.bytes);
  // One test core serves all rows, so it must be told which row is active before dist_list_run
  // starts calling it.
  statcalc_test_core_row(row);
  expr_arm_breaks();
  *line = std::to_string(dist_list_run(row, statcalc_test_core, work.bytes));
  return true;
}

// The distributions on their cores (the cores of the list loops' rows), with
// the result fields each prints.
struct DistCommand {
  // The bare name, as in tcd; dist adds dist_ and _list around it to find the row of the list
  // loop.
  const char* name;
  // Labels with offsets into the parameter block, not into the working copy, so they can be read
  // only after the conversion out.
  std::vector<std::pair<const char*, size_t>> results;
};

// The search starts after the operation's name and includes the equals sign, so asking for n does
// not match n:df=5.
bool has_field(const StatWords& a, const char* name) {
  for (size_t k = 1; k < a.size(); ++k)
    if (a[k].rfind(std::string(name) + "=", 0) == 0) return true;
  return false;
}

const DistCommand* dist_command(const std::string& name) {
#define R(P, label, member) \
  { label, offsetof(P, member) }
  // The offsets must come from the block type of the family that the command's row names, because
  // dist applies them to that block without a further check. For tcd the lower limit tLow is read
  // from x_inv, the member that invtcd prints as xInv.
  static const DistCommand commands[] = {
      {"normpd", {R(NormParams, "density", density)}},
      {"normcd", {R(NormParams, "p", p), R(NormParams, "zLow", z_low), R(NormParams, "zUp", z_up)}},
      {"invnormcd", {R(NormParams, "x1InvN", x1_inv), R(NormParams, "x2InvN", x2_inv)}},
      {"tpd", {R(TParams, "density", density)}},
      {"tcd", {R(TParams, "p", p), R(TParams, "tLow", x_inv), R(TParams, "tUp", t_up)}},
      {"invtcd", {R(TParams, "xInv", x_inv)}},
      {"chipd", {R(ChiParams, "density", density)}},
      {"chicd", {R(ChiParams, "p", p)}},
      {"invchicd", {R(ChiParams, "xInv", x_inv)}},
      {"fpd", {R(FParams, "density", density)}},
      {"fcd", {R(FParams, "p", p)}},
      {"invfcd", {R(FParams, "xInv", x_inv)}},
      {"binomialpd", {R(BinomParams, "result", result)}},
      {"binomialcd", {R(BinomParams, "result", result)}},
      {"invbinomialcd", {R(BinomParams, "result", result)}},
      {"poissonpd", {R(PoissonParams, "result", result)}},
      {"poissoncd", {R(PoissonParams, "result", result)}},
      {"invpoissoncd", {R(PoissonParams, "result", result)}},
      {"geopd", {R(PoissonParams, "result", result)}},
      {"geocd", {R(PoissonParams, "result", result)}},
      {"invgeocd", {R(PoissonParams, "result", result)}},
      {"hypergeopd", {R(HypergeoParams, "result", result)}},
      {"hypergeocd", {R(HypergeoParams, "result", result)}},
      {"invhypergeocd", {R(HypergeoParams, "result", result)}},
  };
#undef R
  for (const DistCommand& d : commands)
    if (name == d.name) return &d;
  return nullptr;
}

// A block stores no infinity, undefined, true or false (they become error
// 3): such normal inputs go into the working copy directly.
void normal_non_numbers(const StatWords& a, void* work) {
  // The caller must pass a normal working copy. Pointers to members let one loop serve all six
  // inputs.
  auto* w = static_cast<NormWork*>(work);
  static const std::pair<const char*, BcdWork NormWork::*> kInputs[] = {
      {"x", &NormWork::x},       {"Lower", &NormWork::lower}, {"Upper", &NormWork::upper},
      {"Area", &NormWork::area}, {"sigma", &NormWork::sigma}, {"mu", &NormWork::mu}};
  for (size_t k = 1; k < a.size(); ++k)
    for (const auto& [name, member] : kInputs) {
      BcdWork v;
      const std::string prefix = std::string(name) + "=";
      // Finite and error values are skipped because the block already carries them. Upper=INF
      // replaces the working value here, while Upper=3 keeps the one converted from the block.
      if (a[k].rfind(prefix, 0) == 0 && statcalc_scalar(a[k].substr(prefix.size()), &v) &&
          bcd_classify(&v) != kBcdClassFinite && bcd_classify(&v) != kBcdClassError)
        w->*member = v;
    }
}

bool dist(const StatWords& a, std::string* line) {
  // Each lookup depends on the one before: tcd gives its result fields, then the row
  // dist_tcd_list, then that row's family and its block t. A miss anywhere leaves f null and the
  // operation is refused.
  const DistCommand* c = a.empty() ? nullptr : dist_command(a[0]);
  const DistListLoop* row = c ? dist_list_loop_find(("dist_" + a[0] + "_list").c_str()) : nullptr;
  const Family* f = row ? family_named(family_of(row->family)) : nullptr;
  std::vector<uint8_t> bytes;
  if (!f || !block_of(*f, a, 1, &bytes)) return false;
  const bool normal = row->family == DistFamily::Normal;
  if (normal) {
    // the commands' defaults: sigma 1, mu 0, tail Left
    auto* block = reinterpret_cast<NormParams*>(bytes.data());
    // The default applies only when the word is absent, so a typed sigma=0 still reaches the core.
    // No line is needed for mu, as block_of has already zeroed it.
    if (!has_field(a, "sigma")) block->sigma = num_real_from_text("1");
    if (!has_field(a, "tail")) block->tail.set(kDistTailLeft);
  }
  WorkBuffer work{};
  f->in(bytes.data(), work.bytes);
  // This has to follow the conversion in, which would otherwise overwrite the values placed
  // directly in the working copy.
  if (normal) normal_non_numbers(a, work.bytes);
  expr_arm_breaks();
  // The row's own core runs here, not the test core that loop uses. The first argument depends on
  // whether a list1 word is present, not on its value, so list1=0 also passes 1.
  const uint16_t code = row->core(has_field(a, "list1") ? 1 : 0, work.bytes);
  // The results must be converted back before they are printed, since the offsets refer to the
  // block. This happens for failing codes as well, so the fields are printed either way.
  f->out(work.bytes, bytes.data());
  g_last_block = bytes;
  *line = std::to_string(code);
  for (const auto& [name, offset] : c->results)
    *line +=
        std::string(" ") + name + "=" + statcalc_real_text(reinterpret_cast<const BcdReal*>(bytes.data() + offset));
  // the discrete inverses: what they left in the re-check record
  if (row->family >= DistFamily::Binomial && a[0].rfind("inv", 0) == 0) {
    // The record is shared, so it is read right after the core call, before another operation can
    // change it. The >= test above depends on Binomial and the other discrete families coming
    // after the continuous ones in DistFamily.
    const DistInvRecheck& r = dist_inv_recheck;
    *line += " differs=" + std::to_string(r.differs) + " xInv=" + statcalc_real_text(&r.x_inv) +
             " xInvLow=" + statcalc_real_text(&r.x_inv_low) + " area=" + statcalc_real_text(&r.area);
  }
  return true;
}

// steparea A: dist_area_step_down.
bool step_area(const StatWords& a, std::string* line) {
  BcdWork area, step;
  if (a.size() != 1 || !statcalc_scalar(a[0], &area)) return false;
  // The area is both input and output: the call changes it in place, so the first value printed is
  // the area after the step.
  const int ret = dist_area_step_down(&area, &step);
  *line = std::to_string(ret) + " " + statcalc_work_text(&area) + " step=" + statcalc_work_text(&step);
  return true;
}

bool special(const StatWords& a, std::string* line) {
  // the arguments after the name, all scalars
  std::vector<BcdWork> v(a.empty() ? 0 : a.size() - 1);
  // All words after the name must be scalars, including the KIND of erf and the RULE of inverf,
  // which are read again as plain text further down.
  for (size_t k = 0; k < v.size(); ++k)
    if (!statcalc_scalar(a[k + 1], &v[k])) return false;
  const std::string name = a.empty() ? "" : a[0];
  BcdWork r, r2;
  // The function call in the argument runs before the lambda's body, so r is already filled when
  // its text is made. The value is printed even when the code is not 0.
  auto one = [&](uint16_t code) { return *line = std::to_string(code) + " " + statcalc_work_text(&r), true; };
  if (name == "lngamma" && v.size() == 1) return one(dist_log_gamma(&v[0], &r));
  if (name == "gammap" && v.size() == 2) return one(dist_gamma_p(&v[0], &v[1], &r));
  if (name == "gammaq" && v.size() == 2) return one(dist_gamma_q(&v[0], &v[1], &r));
  if (name == "lnbetahalf" && v.size() == 1) return one(dist_log_beta_half(&v[0], &r));
  if (name == "lnbeta" && v.size() == 2) return one(dist_log_beta(&v[0], &v[1], &r));
  if (name == "ttail" && v.size() == 2) return one(dist_t_tail(&v[0], &v[1], &r));
  if (name == "tkernel" && v.size() == 2) return one(dist_t_log_kernel(&v[0], &v[1], &r));
  if (name == "betainc" && v.size() == 4) {
    // The second result starts at zero and is printed only when the code is 0. The first result is
    // printed in both cases.
    r2 = BcdWork{};
    const uint16_t code = dist_beta_inc(&v[0], &r, &v[1], &v[2], &v[3], &r2);
    *line = std::to_string(code) + " " + statcalc_work_text(&r) + (code ? "" : " " + statcalc_work_text(&r2));
    return true;
  }
  BcdWork x, out, area;
  // KIND is compared as text, so only the exact words 0 and 1 are accepted; 1.0 is a valid scalar
  // but is refused here.
  if (a.size() == 3 && a[0] == "erf" && statcalc_scalar(a[1], &x) && (a[2] == "0" || a[2] == "1")) {
    const uint16_t code = dist_erf(&x, a[2] == "1" ? 1 : 0, &out);
    return *line = std::to_string(code) + " " + statcalc_work_text(&out), true;
  }
  if (a.size() == 4 && a[0] == "inverf" && statcalc_scalar(a[1], &x) && statcalc_scalar(a[2], &area)) {
    const uint16_t code = dist_inv_erf(&x, &out, &area, std::atoi(a[3].c_str()));
    return *line = std::to_string(code) + " " + statcalc_work_text(&out), true;
  }
  return false;
}

// normal C: tail Left, Area 0.5 + C/2, sigma 1, mu 0, and C as the caller's
// value of dist_normal_critical. t C DF: dist_t_critical with Area C.
bool critical(const StatWords& a, std::string* line) {
  BcdWork c, area;
  if (a.size() == 3 && a[0] == "t") {
    // The function reads Area and df from this zeroed block and leaves both limits in it, so no
    // working copy is needed.
    TParams block{};
    BcdWork df;
    if (!statcalc_scalar(a[1], &c) || !statcalc_scalar(a[2], &df)) return false;
    num_from_work(&c, &block.area);
    num_from_work(&df, &block.df);
    expr_arm_breaks();
    const uint16_t code = dist_t_critical(&block);
    *line =
        std::to_string(code) + " tLow=" + statcalc_real_text(&block.x_inv) + " tUp=" + statcalc_real_text(&block.t_up);
    return true;
  }
  if (a.size() != 2 || a[0] != "normal" || !statcalc_scalar(a[1], &c)) return false;
  NormParams block{};
  block.tail.set(kDistTailLeft);
  block.sigma = num_real_from_text("1");
  BcdWork half;
  num_parse_text("0.5", &half);
  // The level is copied so that c stays unchanged for q below. Half the level plus one half gives
  // the left-tail area: C = 0.95 becomes 0.475 + 0.5 = 0.975.
  area = c;
  num_work_mul(&area, &half);
  num_work_add(&area, &half);
  num_from_work(&area, &block.area);
  BcdReal q;
  num_from_work(&c, &q);
  const uint16_t code = dist_normal_critical(&block, &q);
  *line = std::to_string(code) + " x1InvN=" + statcalc_real_text(&block.x1_inv);
  return true;
}

// recdist NAME [list]: recorder k + 24 of the function NAME, show errors 0.
bool record_dist(const StatWords& a, std::string* line) {
  const DistListLoop* row =
      a.empty() || a.size() > 2 ? nullptr : dist_list_loop_find(("dist_" + a[0] + "_list").c_str());
  // A recorder needs a block from an earlier dist or block operation. Its family is not compared
  // with NAME, so the user has to pair the two.
  if (!row || (a.size() == 2 && a[1] != "list") || g_last_block.empty()) return false;
  // The recorder gets a copy, so the kept block can be used again by another recdist. Padding to
  // 256 bytes lets a recorder of a family with a larger block read zeros instead of running past
  // the end.
  std::vector<uint8_t> block = g_last_block;
  block.resize(256, 0);
  // The row's position in kDistListLoops selects the recorder, so the recorders in DistFuncTable
  // must keep the same order as the rows: k = 3 uses entry 3 + 24 = 27.
  const int k = static_cast<int>(row - kDistListLoops);
  *line = std::to_string(DistFuncTable[k + kDistRecorderBase](a.size() == 2 ? 1 : 0, block.data(), 0));
  return true;
}

// record: the statistics result record.
bool show_record(const StatWords& a, std::string* line) {
  if (!a.empty()) return false;
  // Starting from kStatNoResult makes the test below independent of whether the call writes
  // anything when there is no result.
  int command = kStatNoResult, a1 = 0, a2 = 0;
  var_stat_result_ref(&command, &a1, &a2);
  const uint32_t count = var_list_dim(kStatvCode, 0);
  // Both parts are needed for a record: a command that is not negative and at least one stored
  // value. If either is missing, the output is absent rather than an empty list.
  if (command < 0 || count == 0) {
    *line = "absent";
    return true;
  }
  *line =
      std::to_string(command) + " " + std::to_string(a1) + " " + std::to_string(a2) + " " + std::to_string(count) + ":";
  // Elements count from 1, so the last index equals count. Only the first 12 bytes of each value,
  // its real part, are printed.
  for (uint32_t i = 1; i <= count; ++i) {
    CalcValue v = {};
    var_list_get(kStatvCode, 0, i, &v);
    *line += " " + statcalc_real_text(reinterpret_cast<const BcdReal*>(v.b));
  }
  return true;
}
}  // namespace

void statcalc_break_at_poll(long n) {
  g_break_at = n;
  // Counting starts again only here, not at each operation. With N = 5, a loop that polls three
  // times is followed by a break at the second poll of the next loop.
  g_polls = 0;
  // Passing null for 0 takes the counting poll out of the list loops altogether.
  dist_list_set_poll(n ? counting_poll : nullptr);
}

bool statcalc_dist_op(const std::string& op, const StatWords& a, bool* known, std::string* line) {
  *known = true;
  if (op == "store") {
    BcdWork v;
    BcdReal r;
    if (a.size() != 1 || !statcalc_scalar(a[0], &v)) return false;
    // This conversion is the thing being shown, so the value goes through dist_store_result and
    // not through the num_from_work used for ordinary input.
    dist_store_result(&v, &r);
    *line = statcalc_real_text(&r);
    return true;
  }
  if (op == "check") return check(a, line);
  if (op == "valid") return valid(a, line);
  if (op == "block") return block(a, line);
  if (op == "loop") return loop(a, line);
  if (op == "dist") return dist(a, line);
  if (op == "sf") return special(a, line);
  if (op == "crit") return critical(a, line);
  if (op == "steparea") return step_area(a, line);
  if (op == "recdist") return record_dist(a, line);
  if (op == "record") return show_record(a, line);
  *known = false;
  // With known false the result means that the word is not one of these operations; line is
  // untouched and statcalc goes on to the next handler.
  return false;
}
