// The two-way analysis of variance and its engine in `orvantis-probe statcalc`:
//   cellmeans a=N b=N dep=N                  code (the means in "MAT_ANS")
//   lsq norm LIST                            <code> v: the list as a column
//                                            of "MAT_1" (made and deleted)
//   lsq house FIRST LAST                     code, on "MAT_1" and STAT6
//   lsq solve FIRST LAST [solve] [copy] [sum]   <code> rss=v
// The exact-form setting is cleared around each call, as the commands do.
#include <cstring>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/statcalc/tests/anova2/anova_two_way.h"
#include "firmware/statcalc/tests/lsq/lsq_engine.h"
#include "firmware/storage/matrices/matrices.h"
#include "tools/orvantis-probe/probe_statcalc.h"

namespace {

// Holds SETUP byte 98 at 0 and arms the break key for one call.
class PlainCall {
 public:
  PlainCall() : saved_(g_setup_record[SETUP_EXACT_RESULTS]) {
    g_setup_record[SETUP_EXACT_RESULTS] = 0;
    expr_arm_breaks();
  }
  ~PlainCall() { g_setup_record[SETUP_EXACT_RESULTS] = saved_; }

 private:
  uint8_t saved_;
};

bool number(const std::string& text, long long low, long long high, long long* out) {
  char* end = nullptr;
  *out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && !*end && *out >= low && *out <= high;
}

bool cell_means(const StatWords& a, std::string* line) {
  AnovaTwoWayRecord record{};
  record.setup19.set(uint32_t{1});
  for (const std::string& w : a) {
    const size_t eq = w.find('=');
    long long n = 0;
    if (eq == std::string::npos || !number(w.substr(eq + 1), -2147483648LL, 2147483647LL, &n)) return false;
    const std::string name = w.substr(0, eq);
    DistWord* field = name == "a"     ? &record.factor_a
                      : name == "b"   ? &record.factor_b
                      : name == "dep" ? &record.dependent
                                      : nullptr;
    if (!field) return false;
    field->set(static_cast<int32_t>(n));
  }
  PlainCall plain;
  *line = std::to_string(test_anova_cell_means(&record));
  return true;
}

bool lsq(const StatWords& a, std::string* line) {
  if (a.empty()) return false;
  if (a[0] == "norm") {
    std::vector<CalcValue> values;
    if (!statcalc_list_of(a, 1, &values) || values.empty()) return false;
    BcdReal out{};
    uint16_t code = 0;
    if (var_mat_ensure(kLsqMatrix, static_cast<uint32_t>(values.size()), 1, 1)) {
      code = 4;
    } else {
      for (size_t k = 0; k < values.size(); ++k)
        var_mat_store_element(kLsqMatrix, static_cast<uint32_t>(k + 1), 1, &values[k], 1);
      PlainCall plain;
      code = lsq_column_norm(1, 1, static_cast<int32_t>(values.size()), &out);
      stat_delete_matrix(kLsqMatrix);
    }
    *line = std::to_string(code) + " " + statcalc_real_text(&out);
    return true;
  }
  long long first = 0, last = 0;
  if (a.size() < 3 || !number(a[1], 0, 100000, &first) || !number(a[2], 0, 100000, &last)) return false;
  if (a[0] == "house" && a.size() == 3) {
    PlainCall plain;
    *line = std::to_string(lsq_householder(static_cast<uint32_t>(first), static_cast<uint32_t>(last)));
    return true;
  }
  if (a[0] != "solve") return false;
  bool solve = false, copy = false, sum = false;
  for (size_t k = 3; k < a.size(); ++k) {
    bool* flag = a[k] == "solve" ? &solve : a[k] == "copy" ? &copy : a[k] == "sum" ? &sum : nullptr;
    if (!flag) return false;
    *flag = true;
  }
  BcdReal rss{};
  PlainCall plain;
  const uint16_t code =
      lsq_apply_solve(static_cast<uint32_t>(first), static_cast<uint32_t>(last), &rss, solve, copy, sum);
  *line = std::to_string(code) + " rss=" + statcalc_real_text(&rss);
  return true;
}

}  // namespace

bool statcalc_anova_op(const std::string& op, const StatWords& a, bool* known, std::string* line) {
  *known = op == "cellmeans" || op == "lsq";
  if (!*known) return false;
  return op == "lsq" ? lsq(a, line) : cell_means(a, line);
}
