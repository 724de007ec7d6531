// The tests and intervals of `orvantis-probe statcalc`:
//   test NAME [data=0|1] [hex=1] FIELD=V...      `<code> OUT=v ...`
//   interval NAME [data=0|1] [hex=1] FIELD=V...  `<code> Lower=v Upper=v ...`
// NAME onez, twoz, oneprop, twoprop, onet, twot, and for tests chi2, gof,
// twof, anova1, anova2 and linregt (`form=0|1` is another spelling of data=; the
// value form 1 copies the lists named by number into list values). The record starts at zero
// with 1 in its caller's word; fields by their names (cond, mu0, sigma,
// xbar, n, list, freq, ..., pooled, C); the line shows every output field of
// the record after the call, and hex=1 adds `hex=` with the record's bytes.
// The exact-form setting is cleared around the call, as the commands do.
//   rectest [test|interval] NAME [data=0|1] FIELD=V...   code
// fills a zeroed record with the named result fields of the recorder's
// layout (NAME as above, anova1 and anova2 for the analysis of variance)
// and runs the result recorder (show errors 0).
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/tests/anova1/anova_one_way.h"
#include "firmware/statcalc/tests/anova2/anova_two_way.h"
#include "firmware/statcalc/tests/chi2/chi2_tests.h"
#include "firmware/statcalc/tests/ftest/f_test.h"
#include "firmware/statcalc/tests/intervals.h"
#include "firmware/statcalc/tests/linreg_t/linreg_t.h"
#include "firmware/statcalc/tests/records/test_recorders.h"
#include "firmware/statcalc/tests/z_t_tests.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/workblock/workblock.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe_statcalc.h"

namespace {

// One named place in a record. word tells how the bytes at offset are read and written: true for a
// 32-bit integer word, false for a BCD real.
struct Field {
  const char* name;
  size_t offset;
  bool word;
};

// One row of the command tables. size gives the length of the zeroed buffer that run() builds, and
// the function pointer takes that buffer untyped, so size, the cast in the call and the offsets of
// a row must all come from the same record type.
struct Command {
  const char* name;
  size_t size;
  uint16_t (*run)(void* record, int data);
  std::vector<Field> inputs;
  std::vector<Field> outputs;
};

// The offset is taken from the member by the compiler, so a row follows a change of the record's
// layout. The printed name is free to differ from the member, as with "xbar" for xbar_out.
#define IN(T, name, member) \
  Field { name, offsetof(T, member), false }
#define WORD(T, name, member) \
  Field { name, offsetof(T, member), true }
// Wraps a call in a lambda without captures, which converts to the plain function pointer of
// Command. The call text uses the lambda's own parameters r and data; the proportion tests ignore
// data, hence maybe_unused.
#define RUN(T, call) [](void* r, [[maybe_unused]] int data) -> uint16_t { return call; }

// Table for `test`. The firmware functions differ in whether data comes first, last or not at all,
// and each row's wrapper evens that out, so a new row must follow the order of its own function.
const std::vector<Command>& tests() {
  using Z1 = OneSampleZRecord;
  using Z2 = TwoSampleZRecord;
  using P1 = OnePropZRecord;
  using P2 = TwoPropZRecord;
  using T1 = OneSampleTRecord;
  using T2 = TwoSampleTRecord;
  // Built once, on the first call, so the returned reference and pointers to its rows stay valid.
  // A name may stand in both the inputs and the outputs of a row with different offsets, as "n"
  // does for onez, because the lists are searched and printed separately.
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
      {"anova1",
       sizeof(AnovaOneWayRecord),
       RUN(AnovaOneWayRecord, test_anova_one_way(static_cast<AnovaOneWayRecord*>(r), data)),
       {WORD(AnovaOneWayRecord, "factor", factor), WORD(AnovaOneWayRecord, "dep", dependent)},
       {IN(AnovaOneWayRecord, "dfA", a.df), IN(AnovaOneWayRecord, "SSA", a.ss), IN(AnovaOneWayRecord, "MSA", a.ms),
        IN(AnovaOneWayRecord, "F", a.f), IN(AnovaOneWayRecord, "p", a.p), IN(AnovaOneWayRecord, "dfE", error.df),
        IN(AnovaOneWayRecord, "SSE", error.ss), IN(AnovaOneWayRecord, "MSE", error.ms)}},
      {"linregt",
       sizeof(LinRegTRecord),
       RUN(LinRegTRecord, test_linreg_t(static_cast<LinRegTRecord*>(r), data)),
       {WORD(LinRegTRecord, "cond", cond), WORD(LinRegTRecord, "x", xlist), WORD(LinRegTRecord, "y", ylist),
        WORD(LinRegTRecord, "freq", freq)},
       {IN(LinRegTRecord, "a", a), IN(LinRegTRecord, "b", b), IN(LinRegTRecord, "s", s), IN(LinRegTRecord, "r", r),
        IN(LinRegTRecord, "r2", r2), IN(LinRegTRecord, "t", t), IN(LinRegTRecord, "p", p),
        IN(LinRegTRecord, "df", df)}},
      {"anova2",
       sizeof(AnovaTwoWayRecord),
       RUN(AnovaTwoWayRecord, test_anova_two_way(static_cast<AnovaTwoWayRecord*>(r), data)),
       {WORD(AnovaTwoWayRecord, "a", factor_a), WORD(AnovaTwoWayRecord, "b", factor_b),
        WORD(AnovaTwoWayRecord, "dep", dependent)},
       {WORD(AnovaTwoWayRecord, "flag", flag), IN(AnovaTwoWayRecord, "Adf", a.df), IN(AnovaTwoWayRecord, "ASS", a.ss),
        IN(AnovaTwoWayRecord, "AMS", a.ms), IN(AnovaTwoWayRecord, "AF", a.f), IN(AnovaTwoWayRecord, "Ap", a.p),
        IN(AnovaTwoWayRecord, "Bdf", b.df), IN(AnovaTwoWayRecord, "BSS", b.ss), IN(AnovaTwoWayRecord, "BMS", b.ms),
        IN(AnovaTwoWayRecord, "BF", b.f), IN(AnovaTwoWayRecord, "Bp", b.p), IN(AnovaTwoWayRecord, "ABdf", ab.df),
        IN(AnovaTwoWayRecord, "ABSS", ab.ss), IN(AnovaTwoWayRecord, "ABMS", ab.ms), IN(AnovaTwoWayRecord, "ABF", ab.f),
        IN(AnovaTwoWayRecord, "ABp", ab.p), IN(AnovaTwoWayRecord, "Edf", error.df),
        IN(AnovaTwoWayRecord, "ESS", error.ss), IN(AnovaTwoWayRecord, "EMS", error.ms)}},
  };
  return all;
}

// The value forms (form=1) of the tests that have one: the list or matrix
// named by a number field is copied into a work block and its value put at
// the value's offset, as a caller of the value form would.
struct ValueField {
  // word is the offset of the number field that names the list or matrix, value the offset where
  // the 12-byte value goes.
  size_t word, value;
  bool matrix;
};

// The value offsets coincide with those of result fields: for gof the observed list's value lies
// where chi2 is later printed from, the expected list's where p is. The values must therefore be
// written before the call and the results read after it. A name without a row gives an empty
// vector, and data=1 then adds no values.
std::vector<ValueField> value_fields(const std::string& name) {
  if (name == "chi2") return {{offsetof(Chi2TwoWayRecord, matrix), offsetof(Chi2TwoWayRecord, chi2), true}};
  if (name == "gof")
    return {{offsetof(Chi2GofRecord, observed), offsetof(Chi2GofRecord, chi2), false},
            {offsetof(Chi2GofRecord, expected), offsetof(Chi2GofRecord, p), false}};
  if (name == "anova1")
    return {{offsetof(AnovaOneWayRecord, factor), offsetof(AnovaOneWayRecord, a.f), false},
            {offsetof(AnovaOneWayRecord, dependent), offsetof(AnovaOneWayRecord, a.p), false}};
  // The entries are independent of each other, so their order does not matter, but the pairing
  // does: the dependent list goes to a.df and the two factors to a.f and a.p.
  if (name == "anova2")
    return {{offsetof(AnovaTwoWayRecord, dependent), offsetof(AnovaTwoWayRecord, a.df), false},
            {offsetof(AnovaTwoWayRecord, factor_a), offsetof(AnovaTwoWayRecord, a.f), false},
            {offsetof(AnovaTwoWayRecord, factor_b), offsetof(AnovaTwoWayRecord, a.p), false}};
  // A freq word of 0 is skipped by run(), which leaves the 12 bytes at df zero.
  if (name == "linregt")
    return {{offsetof(LinRegTRecord, xlist), offsetof(LinRegTRecord, t), false},
            {offsetof(LinRegTRecord, ylist), offsetof(LinRegTRecord, p), false},
            {offsetof(LinRegTRecord, freq), offsetof(LinRegTRecord, df), false}};
  return {};
}

// A work-block copy of statistics list n (or of the matrix of code n) as a
// value at `at`; 0 when there is none (the value then stays zero). Complex
// elements keep their imaginary parts after the real ones.
uint32_t put_value(int32_t n, bool matrix, uint8_t* at) {
  uint32_t rows = 0, columns = 1;
  uint8_t file = 0, number = 0;
  if (matrix) {
    // The range test comes first because the matrix code is narrowed to one byte: 256 would
    // otherwise turn into 0. A nonzero result of var_mat_dims means there are no dimensions to
    // use.
    if (n < 0 || n > 255 || var_mat_dims(static_cast<uint8_t>(n), &rows, &columns, 1)) return 0;
  } else if (stat_list_address(n, &file, &number)) {
    // A list counts as a single column, so the code below serves both kinds. An unknown list
    // number leaves rows at 0 and ends at the count test.
    rows = var_list_dim(file, number);
  }
  const uint32_t count = rows * columns;
  if (!count) return 0;
  // Room for imaginary parts is always taken, since whether an element is complex is known only
  // after reading them all.
  const uint32_t h = var_alloc(24 * count);
  if (!h) return 0;
  auto* block = static_cast<uint8_t*>(var_work_block_ptr(h));
  bool complex = false;
  for (uint32_t k = 0; k < count; ++k) {
    CalcValue v{};
    // Elements are stored row by row, while the firmware counts rows and columns from 1. In a 2 by
    // 3 matrix k = 4 is row 4 / 3 + 1 = 2 and column 4 % 3 + 1 = 2.
    if (matrix)
      var_mat_get(static_cast<uint8_t>(n), &v, k / columns + 1, k % columns + 1, 1);
    else
      var_list_get(file, number, k + 1, &v);
    // One complex element makes the whole value complex, and the flag never falls back.
    complex = complex || val_is_complex(v.b);
    std::memcpy(block + 12 * k, v.b, 12);
    // The second run starts after all count real parts. For 6 elements k = 4 puts its real part at
    // 48 and its imaginary part at 120 of 144 bytes. With real data the run is still written, but
    // the value is marked as not complex.
    std::memcpy(block + 12 * (count + k), v.b + 12, 12);
  }
  CalcValue value{};
  val_set_ref(&value, matrix ? kValMatrixKind : kValListKind, static_cast<uint16_t>(rows),
              static_cast<uint16_t>(columns), h, complex);
  // Only the first 12 bytes of the value go into the record; a longer copy would run into the
  // fields after the slot.
  std::memcpy(at, value.b, 12);
  return h;
}

// Table for `interval`, with the same row shape as tests() but interval record types. The same
// NAME therefore means another record and other offsets here, and a row must not be moved between
// the two tables.
const std::vector<Command>& intervals() {
  using Z1 = OneSampleZInterval;
  using Z2 = TwoSampleZInterval;
  using P1 = OnePropZInterval;
  using P2 = TwoPropZInterval;
  using T1 = OneSampleTInterval;
  using T2 = TwoSampleTInterval;
  // C is a real like the other numeric inputs, while list numbers, frequencies and pooled are
  // integer words. As in tests(), the table is built on the first call and kept.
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

// The whole text must be a decimal number within low and high. A number too large for long long is
// clamped by strtoll and so falls outside the ranges used here. *out is written even when the
// result is false, so callers must give up on false.
bool whole_word(const std::string& text, long long low, long long high, long long* out) {
  char* end = nullptr;
  *out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && !*end && *out >= low && *out <= high;
}

// Finds the row, fills a zeroed record from the FIELD=V words, runs the firmware function and
// prints the output fields. False means that the words were malformed, and every such return comes
// before a block is allocated or the setup changed.
bool run(const std::vector<Command>& table, bool interval, const StatWords& a, std::string* line) {
  const Command* c = nullptr;
  for (const Command& candidate : table)
    if (!a.empty() && a[0] == candidate.name) c = &candidate;
  if (!c) return false;
  // The zero fill matters: a field that is not named on the line reaches the test as zero.
  std::vector<uint8_t> record(c->size, 0);
  reinterpret_cast<DistWord*>(record.data())->set(uint32_t{1});
  long long data = 0, hex = 0;
  for (size_t k = 1; k < a.size(); ++k) {
    // The split is at the first '=', and a word without one makes the whole line malformed.
    const size_t eq = a[k].find('=');
    if (eq == std::string::npos) return false;
    const std::string name = a[k].substr(0, eq), value = a[k].substr(eq + 1);
    // data and form share one variable, so the later of the two counts. These names are caught
    // before the field search and hence cannot serve as field names.
    if (name == "data" || name == "form" || name == "hex") {
      if (!whole_word(value, 0, 1, name == "hex" ? &hex : &data)) return false;
      continue;
    }
    // Only inputs can be set; the name of a mere output is refused. A field given twice keeps its
    // last value.
    const Field* field = nullptr;
    for (const Field& candidate : c->inputs)
      if (name == candidate.name) field = &candidate;
    if (!field) return false;
    uint8_t* at = record.data() + field->offset;
    long long word = 0;
    if (field->word) {
      // The range covers signed and unsigned spellings of a 32-bit word: -1 and 4294967295 store
      // the same bits, and i32() reads both back as -1.
      if (!whole_word(value, -2147483648LL, 4294967295LL, &word)) return false;
      reinterpret_cast<DistWord*>(at)->set(static_cast<uint32_t>(word));
    } else if (!statcalc_scalar_real(value, reinterpret_cast<BcdReal*>(at))) {
      return false;
    }
  }
  // Handles of the value copies. They must outlive the call because the record refers to their
  // blocks, and no path between here and the freeing loop returns early.
  std::vector<uint32_t> blocks;
  // Runs after all words are read, so data=1 may stand before or after the list numbers. Interval
  // names are left out because names such as onez are shared with the tests.
  if (data && !interval)
    for (const ValueField& v : value_fields(c->name)) {
      // 0 names no list here (a frequency word of 0: every frequency 1)
      const int32_t n = reinterpret_cast<const DistWord*>(record.data() + v.word)->i32();
      // A list that cannot be copied adds a 0 handle, and the test is still run, with a zero value
      // in that place.
      if (n) blocks.push_back(put_value(n, v.matrix, record.data() + v.value));
    }
  // The setting is global to the firmware, so the old byte is kept and put back right after the
  // call; otherwise later commands would run with it cleared.
  const uint8_t saved = g_setup_record[SETUP_EXACT_RESULTS];
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  expr_arm_breaks();
  const uint16_t code = c->run(record.data(), static_cast<int>(data));
  g_setup_record[SETUP_EXACT_RESULTS] = saved;
  // Frees only real handles; 0 marks a copy that was not made.
  for (uint32_t h : blocks)
    if (h) var_free(h);
  *line = std::to_string(code);
  // The outputs are printed whatever the code, so after a failure they show what the record then
  // holds. Words are printed as signed integers, the rest as reals.
  for (const Field& f : c->outputs)
    *line += std::string(" ") + f.name + "=" +
             (f.word ? std::to_string(reinterpret_cast<const DistWord*>(record.data() + f.offset)->i32())
                     : statcalc_real_text(reinterpret_cast<const BcdReal*>(record.data() + f.offset)));
  // Dumps the whole record, inputs included, which also shows bytes that no output field names.
  if (hex) *line += " hex=" + expr_hex(record.data(), record.size());
  return true;
}

// rectest [test|interval] NAME [data=0|1] FIELD=V...
bool record_test(const StatWords& words, std::string* line) {
  StatWords a = words;
  bool interval = false;
  // The leading word is optional and defaults to test. Once it is removed, NAME is a[0] in both
  // spellings.
  if (!a.empty() && (a[0] == "test" || a[0] == "interval")) {
    interval = a[0] == "interval";
    a.erase(a.begin());
  }
  if (a.empty()) return false;
  long long data = 0;
  std::string name = a[0];
  // Both analyses share the recorder name "anova" and are told apart by data alone: anova1 gives
  // 1, anova2 gives 2.
  if (!interval && (name == "anova1" || name == "anova2")) {
    data = name == "anova1" ? 1 : 2;
    name = "anova";
  }
  const TestRecorder* row = test_recorder_find(name.c_str(), interval);
  if (!row) return false;
  // Sized from the recorder's row, not from the tables above, so the offsets used below must come
  // from that row's layout.
  std::vector<uint8_t> record(row->record_size, 0);
  // Names and values wait here until data is final: in `onez z=1 data=1` the offset of z can be
  // looked up only after the last word.
  std::vector<std::pair<std::string, std::string>> fields;
  for (size_t k = 1; k < a.size(); ++k) {
    const size_t eq = a[k].find('=');
    if (eq == std::string::npos) return false;
    // For the row with code 52 a data= word is not taken as the form but goes to the fields, so
    // data keeps the value it already had.
    if (a[k].substr(0, eq) == "data" && row->code != 52) {
      if (!whole_word(a[k].substr(eq + 1), 0, 1, &data)) return false;
    } else {
      fields.emplace_back(a[k].substr(0, eq), a[k].substr(eq + 1));
    }
  }
  const TestRecordLayout& layout = test_recorder_layout(*row, static_cast<int>(data));
  for (const auto& [field, value] : fields) {
    // A layout may have one integer word, the switch, held apart from its field list. It is tested
    // first because the fields below are all parsed as reals. Unlike the words in run(), it takes
    // no negative numbers.
    if (layout.switch_name && field == layout.switch_name) {
      long long word = 0;
      if (!whole_word(value, 0, 4294967295LL, &word)) return false;
      reinterpret_cast<DistWord*>(record.data() + layout.switch_offset)->set(static_cast<uint32_t>(word));
      continue;
    }
    // A layout entry may have a null name, which must be skipped before the comparison.
    const TestRecordField* f = nullptr;
    for (const TestRecordField& candidate : layout.fields)
      if (candidate.name && field == candidate.name) f = &candidate;
    if (!f || !statcalc_scalar_real(value, reinterpret_cast<BcdReal*>(record.data() + f->offset))) return false;
  }
  // The id is the row's distance from the row of id 0, so the third row gives 2. This holds only
  // while the rows lie in one array in the order of TestRecorderId.
  const auto id = static_cast<TestRecorderId>(row - &test_recorder(TestRecorderId{}));
  *line = std::to_string(stat_record_test(id, record.data(), static_cast<int>(data), 0));
  return true;
}

}  // namespace

// known depends on op alone, so an unknown NAME or a bad field returns false with known still
// true, and false with known false means that the operation belongs elsewhere.
bool statcalc_tests_op(const std::string& op, const StatWords& a, bool* known, std::string* line) {
  *known = op == "test" || op == "interval" || op == "rectest";
  if (!*known) return false;
  if (op == "rectest") return record_test(a, line);
  // Both operations share run(); the flag passed along with the table keeps the value forms out of
  // intervals.
  return run(op == "test" ? tests() : intervals(), op == "interval", a, line);
}
