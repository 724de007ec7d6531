// The tests and intervals of `orvantis-probe statcalc`:
//   test NAME [data=0|1] [hex=1] FIELD=V...      `<code> OUT=v ...`
//   interval NAME [data=0|1] [hex=1] FIELD=V...  `<code> Lower=v Upper=v ...`
// NAME onez, twoz, oneprop, twoprop, onet, twot, and for tests chi2, gof
// and twof (`form=0|1` is another spelling of data=). The record starts at zero
// with 1 in its caller's word; fields by their names (cond, mu0, sigma,
// xbar, n, list, freq, ..., pooled, C); the line shows every output field of
// the record after the call, and hex=1 adds `hex=` with the record's bytes.
// The exact-form setting is cleared around the call, as the commands do.
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/statcalc/tests/chi2/chi2_tests.h"
#include "firmware/statcalc/tests/ftest/f_test.h"
#include "firmware/statcalc/tests/intervals.h"
#include "firmware/statcalc/tests/z_t_tests.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe_statcalc.h"

namespace {

struct Field {
  const char* name;
  size_t offset;
  bool word;
};

struct Command {
  const char* name;
  size_t size;
  uint16_t (*run)(void* record, int data);
  std::vector<Field> inputs;
  std::vector<Field> outputs;
};

#define IN(T, name, member) \
  Field { name, offsetof(T, member), false }
#define WORD(T, name, member) \
  Field { name, offsetof(T, member), true }
#define RUN(T, call) [](void* r, [[maybe_unused]] int data) -> uint16_t { return call; }

const std::vector<Command>& tests() {
  using Z1 = OneSampleZRecord;
  using Z2 = TwoSampleZRecord;
  using P1 = OnePropZRecord;
  using P2 = TwoPropZRecord;
  using T1 = OneSampleTRecord;
  using T2 = TwoSampleTRecord;
  static const std::vector<Command> all = {
      {"onez",
       sizeof(Z1),
       RUN(Z1, test_one_sample_z(static_cast<Z1*>(r), data)),
       {WORD(Z1, "cond", cond), IN(Z1, "mu0", mu0), IN(Z1, "sigma", sigma), IN(Z1, "xbar", xbar), IN(Z1, "n", n),
        WORD(Z1, "list", list), WORD(Z1, "freq", freq)},
       {IN(Z1, "z", z), IN(Z1, "p", p), IN(Z1, "xbar", xbar_out), IN(Z1, "sx", sx_out), IN(Z1, "n", n_out)}},
      {"twoz",
       sizeof(Z2),
       RUN(Z2, test_two_sample_z(data, static_cast<Z2*>(r))),
       {WORD(Z2, "cond", cond), IN(Z2, "sigma1", sigma1), IN(Z2, "sigma2", sigma2), IN(Z2, "xbar1", xbar1),
        IN(Z2, "xbar2", xbar2), IN(Z2, "n1", n1), IN(Z2, "n2", n2), WORD(Z2, "list1", list1), WORD(Z2, "list2", list2),
        WORD(Z2, "freq1", freq1), WORD(Z2, "freq2", freq2)},
       {IN(Z2, "z", z), IN(Z2, "p", p), IN(Z2, "xbar1", xbar1_out), IN(Z2, "xbar2", xbar2_out), IN(Z2, "sx1", sx1_out),
        IN(Z2, "sx2", sx2_out), IN(Z2, "n1", n1_out), IN(Z2, "n2", n2_out)}},
      {"oneprop",
       sizeof(P1),
       RUN(P1, test_one_prop_z(static_cast<P1*>(r))),
       {WORD(P1, "cond", cond), IN(P1, "p0", p0), IN(P1, "x", x), IN(P1, "n", n)},
       {IN(P1, "z", z), IN(P1, "p", p), IN(P1, "phat", phat)}},
      {"twoprop",
       sizeof(P2),
       RUN(P2, test_two_prop_z(static_cast<P2*>(r))),
       {WORD(P2, "cond", cond), IN(P2, "x1", x1), IN(P2, "x2", x2), IN(P2, "n1", n1), IN(P2, "n2", n2)},
       {IN(P2, "z", z), IN(P2, "p", p), IN(P2, "phat1", phat1), IN(P2, "phat2", phat2), IN(P2, "phat", phat)}},
      {"onet",
       sizeof(T1),
       RUN(T1, test_one_sample_t(static_cast<T1*>(r), data)),
       {WORD(T1, "cond", cond), IN(T1, "mu0", mu0), IN(T1, "xbar", xbar), IN(T1, "sx", sx), IN(T1, "n", n),
        WORD(T1, "list", list), WORD(T1, "freq", freq)},
       {IN(T1, "t", t), IN(T1, "p", p), IN(T1, "xbar", xbar_out), IN(T1, "sx", sx_out), IN(T1, "n", n_out)}},
      {"twot",
       sizeof(T2),
       RUN(T2, test_two_sample_t(static_cast<T2*>(r), data)),
       {WORD(T2, "cond", cond), IN(T2, "xbar1", xbar1), IN(T2, "xbar2", xbar2), IN(T2, "sx1", sx1), IN(T2, "sx2", sx2),
        IN(T2, "n1", n1), IN(T2, "n2", n2), WORD(T2, "list1", list1), WORD(T2, "list2", list2),
        WORD(T2, "freq1", freq1), WORD(T2, "freq2", freq2), WORD(T2, "pooled", pooled)},
       {IN(T2, "t", t), IN(T2, "p", p), IN(T2, "df", df), IN(T2, "xbar1", xbar1_out), IN(T2, "xbar2", xbar2_out),
        IN(T2, "sx1", sx1_out), IN(T2, "sx2", sx2_out), IN(T2, "n1", n1_out), IN(T2, "n2", n2_out), IN(T2, "sp", sp)}},
      {"chi2",
       sizeof(Chi2TwoWayRecord),
       RUN(Chi2TwoWayRecord, test_chi2_two_way(data, static_cast<Chi2TwoWayRecord*>(r))),
       {WORD(Chi2TwoWayRecord, "mat", matrix)},
       {IN(Chi2TwoWayRecord, "chi2", chi2), IN(Chi2TwoWayRecord, "p", p), IN(Chi2TwoWayRecord, "df", df)}},
      {"gof",
       sizeof(Chi2GofRecord),
       RUN(Chi2GofRecord, test_chi2_gof(static_cast<Chi2GofRecord*>(r), data)),
       {WORD(Chi2GofRecord, "obs", observed), WORD(Chi2GofRecord, "exp", expected), IN(Chi2GofRecord, "df", df)},
       {IN(Chi2GofRecord, "chi2", chi2), IN(Chi2GofRecord, "p", p), IN(Chi2GofRecord, "df", df_out)}},
      {"twof",
       sizeof(TwoSampleFRecord),
       RUN(TwoSampleFRecord, test_two_sample_f(static_cast<TwoSampleFRecord*>(r), data)),
       {WORD(TwoSampleFRecord, "cond", cond), IN(TwoSampleFRecord, "sx1", sx1), IN(TwoSampleFRecord, "sx2", sx2),
        IN(TwoSampleFRecord, "n1", n1), IN(TwoSampleFRecord, "n2", n2), WORD(TwoSampleFRecord, "list1", list1),
        WORD(TwoSampleFRecord, "list2", list2), WORD(TwoSampleFRecord, "freq1", freq1),
        WORD(TwoSampleFRecord, "freq2", freq2)},
       {IN(TwoSampleFRecord, "F", f), IN(TwoSampleFRecord, "p", p), IN(TwoSampleFRecord, "sx1", sx1_out),
        IN(TwoSampleFRecord, "sx2", sx2_out), IN(TwoSampleFRecord, "xbar1", xbar1_out),
        IN(TwoSampleFRecord, "xbar2", xbar2_out), IN(TwoSampleFRecord, "n1", n1_out),
        IN(TwoSampleFRecord, "n2", n2_out)}},
  };
  return all;
}

const std::vector<Command>& intervals() {
  using Z1 = OneSampleZInterval;
  using Z2 = TwoSampleZInterval;
  using P1 = OnePropZInterval;
  using P2 = TwoPropZInterval;
  using T1 = OneSampleTInterval;
  using T2 = TwoSampleTInterval;
  static const std::vector<Command> all = {
      {"onez",
       sizeof(Z1),
       RUN(Z1, ci_one_sample_z(static_cast<Z1*>(r), data)),
       {IN(Z1, "C", level), IN(Z1, "sigma", sigma), IN(Z1, "xbar", xbar), IN(Z1, "n", n), WORD(Z1, "list", list),
        WORD(Z1, "freq", freq)},
       {IN(Z1, "Lower", lower), IN(Z1, "Upper", upper), IN(Z1, "sx", sx_out), IN(Z1, "xbar", xbar_out),
        IN(Z1, "n", n_out)}},
      {"twoz",
       sizeof(Z2),
       RUN(Z2, ci_two_sample_z(static_cast<Z2*>(r), data)),
       {IN(Z2, "C", level), IN(Z2, "sigma1", sigma1), IN(Z2, "sigma2", sigma2), IN(Z2, "xbar1", xbar1),
        IN(Z2, "xbar2", xbar2), IN(Z2, "n1", n1), IN(Z2, "n2", n2), WORD(Z2, "list1", list1), WORD(Z2, "list2", list2),
        WORD(Z2, "freq1", freq1), WORD(Z2, "freq2", freq2)},
       {IN(Z2, "Lower", lower), IN(Z2, "Upper", upper), IN(Z2, "sx1", sx1_out), IN(Z2, "sx2", sx2_out),
        IN(Z2, "xbar1", xbar1_out), IN(Z2, "xbar2", xbar2_out), IN(Z2, "n1", n1_out), IN(Z2, "n2", n2_out)}},
      {"oneprop",
       sizeof(P1),
       RUN(P1, ci_one_prop_z(static_cast<P1*>(r))),
       {IN(P1, "C", level), IN(P1, "x", x), IN(P1, "n", n)},
       {IN(P1, "Lower", lower), IN(P1, "Upper", upper), IN(P1, "phat", phat)}},
      {"twoprop",
       sizeof(P2),
       RUN(P2, ci_two_prop_z(static_cast<P2*>(r))),
       {IN(P2, "C", level), IN(P2, "x1", x1), IN(P2, "x2", x2), IN(P2, "n1", n1), IN(P2, "n2", n2)},
       {IN(P2, "Lower", lower), IN(P2, "Upper", upper), IN(P2, "phat1", phat1), IN(P2, "phat2", phat2)}},
      {"onet",
       sizeof(T1),
       RUN(T1, ci_one_sample_t(static_cast<T1*>(r), data)),
       {IN(T1, "C", level), IN(T1, "xbar", xbar), IN(T1, "sx", sx), IN(T1, "n", n), WORD(T1, "list", list),
        WORD(T1, "freq", freq)},
       {IN(T1, "Lower", lower), IN(T1, "Upper", upper), IN(T1, "sx", sx_out), IN(T1, "xbar", xbar_out),
        IN(T1, "n", n_out)}},
      {"twot",
       sizeof(T2),
       RUN(T2, ci_two_sample_t(static_cast<T2*>(r), data)),
       {IN(T2, "C", level), IN(T2, "xbar1", xbar1), IN(T2, "xbar2", xbar2), IN(T2, "sx1", sx1), IN(T2, "sx2", sx2),
        IN(T2, "n1", n1), IN(T2, "n2", n2), WORD(T2, "list1", list1), WORD(T2, "list2", list2),
        WORD(T2, "freq1", freq1), WORD(T2, "freq2", freq2), WORD(T2, "pooled", pooled)},
       {IN(T2, "Lower", lower), IN(T2, "Upper", upper), IN(T2, "df", df), IN(T2, "sx1", sx1_out),
        IN(T2, "sx2", sx2_out), IN(T2, "xbar1", xbar1_out), IN(T2, "xbar2", xbar2_out), IN(T2, "n1", n1_out),
        IN(T2, "n2", n2_out), IN(T2, "sp", sp)}},
  };
  return all;
}

#undef IN
#undef WORD
#undef RUN

bool whole_word(const std::string& text, long long low, long long high, long long* out) {
  char* end = nullptr;
  *out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && !*end && *out >= low && *out <= high;
}

bool run(const std::vector<Command>& table, const StatWords& a, std::string* line) {
  const Command* c = nullptr;
  for (const Command& candidate : table)
    if (!a.empty() && a[0] == candidate.name) c = &candidate;
  if (!c) return false;
  std::vector<uint8_t> record(c->size, 0);
  reinterpret_cast<DistWord*>(record.data())->set(uint32_t{1});
  long long data = 0, hex = 0;
  for (size_t k = 1; k < a.size(); ++k) {
    const size_t eq = a[k].find('=');
    if (eq == std::string::npos) return false;
    const std::string name = a[k].substr(0, eq), value = a[k].substr(eq + 1);
    if (name == "data" || name == "form" || name == "hex") {
      if (!whole_word(value, 0, 1, name == "hex" ? &hex : &data)) return false;
      continue;
    }
    const Field* field = nullptr;
    for (const Field& candidate : c->inputs)
      if (name == candidate.name) field = &candidate;
    if (!field) return false;
    uint8_t* at = record.data() + field->offset;
    long long word = 0;
    if (field->word) {
      if (!whole_word(value, -2147483648LL, 4294967295LL, &word)) return false;
      reinterpret_cast<DistWord*>(at)->set(static_cast<uint32_t>(word));
    } else if (!statcalc_scalar_real(value, reinterpret_cast<BcdReal*>(at))) {
      return false;
    }
  }
  const uint8_t saved = g_setup_record[kSetupExactResults];
  g_setup_record[kSetupExactResults] = 0;
  expr_arm_breaks();
  const uint16_t code = c->run(record.data(), static_cast<int>(data));
  g_setup_record[kSetupExactResults] = saved;
  *line = std::to_string(code);
  for (const Field& f : c->outputs)
    *line += std::string(" ") + f.name + "=" +
             statcalc_real_text(reinterpret_cast<const BcdReal*>(record.data() + f.offset));
  if (hex) *line += " hex=" + expr_hex(record.data(), record.size());
  return true;
}

}  // namespace

bool statcalc_tests_op(const std::string& op, const StatWords& a, bool* known, std::string* line) {
  *known = op == "test" || op == "interval";
  if (!*known) return false;
  return run(op == "test" ? tests() : intervals(), a, line);
}
