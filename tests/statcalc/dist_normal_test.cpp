// The normal distribution's cores and the error function: the edge cases
// of the cores, and accuracy against the committed reference table
// (tools/ref/gen_special_normal.py, mpmath at 40 digits).
#include "firmware/statcalc/dist/dist_normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"

#include "tests/statcalc/work_values.h"

namespace {

// Writes a value with up to 15 significant digits, or ERR and the code for an error value. The
// tables below compare this text, which is why the range limit is spelled 9.99e+99 there.
std::string text(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  if (uint16_t code = num_work_error_code(&w)) return "ERR" + std::to_string(code);
  std::ostringstream s;
  s.precision(15);
  s << static_cast<double>(number(w));
  return s.str();
}

// A normal block with the defaults of the commands (sigma 1, mu 0, tail
// Left) and the given inputs, run through a core; the block afterwards.
struct CoreRun {
  uint16_t code;
  NormParams block;
};
CoreRun run(const char* core, const std::map<std::string, std::string>& in) {
  NormParams block{};
  block.sigma = num_real_from_text("1");
  block.tail.set(kDistTailLeft);
  NormWork w;
  // The tail goes into the block before dist_normal_params_in makes the working copy from it. The
  // other inputs follow afterwards, over the copied defaults.
  for (const auto& [name, value] : in)
    if (name == "tail") block.tail.set(static_cast<int32_t>(std::stoi(value)));
  dist_normal_params_in(&block, &w);
  for (const auto& [name, value] : in)  // straight into the working copy: undefined survives only there
    if (name != "tail") {
      const std::map<std::string, BcdWork NormWork::*> members = {
          {"x", &NormWork::x},       {"Lower", &NormWork::lower}, {"Upper", &NormWork::upper},
          {"Area", &NormWork::area}, {"sigma", &NormWork::sigma}, {"mu", &NormWork::mu}};
      // A name missing from the map throws here, so a mistyped input cannot silently run with a
      // default.
      w.*members.at(name) = work(value);
    }
  const std::string c = core;
  const uint16_t code = c == "pd"   ? dist_normal_pd_core(0, &w)
                        : c == "cd" ? dist_normal_cd_core(0, &w)
                                    : dist_inv_normal_core(0, &w, nullptr, 0);
  // The results are copied back even after an error, which lets a case check what a failed core
  // leaves: Area 1.5 ends with 16 and x1_inv 0.
  dist_normal_params_out(&w, &block);
  return {code, block};
}

// Tail -1 is Left, 0 Central and 1 Right. Limits stand in for infinity: Area 1 under the central
// tail gives plus and minus 9.99E99, and the same value as a bound of the cd core covers the whole
// side. With Area 0.975 and sigma 9E99 the product 1.96 * 9E99 exceeds the range and is held at
// 9.99E99.
TEST(DistNormal, EdgeCasesOfTheThreeCores) {
  struct Case {
    const char* core;
    std::map<std::string, std::string> in;
    uint16_t code;
    // Outputs to compare, as pairs of member and text; it stays empty where only the code matters.
    std::vector<std::pair<BcdReal NormParams::*, const char*>> out;
  } cases[] = {
      {"pd", {{"sigma", "0"}}, 16, {}},
      {"pd", {{"x", "1E60"}}, 0, {{&NormParams::density, "0"}}},
      {"pd", {{"x", "1"}, {"sigma", "1E-10"}}, 0, {{&NormParams::density, "0"}}},
      {"pd", {{"x", "ERR8"}}, 8, {}},
      {"pd", {{"mu", "UNDEF"}}, 62, {}},
      {"cd",
       {{"Lower", "5"}, {"Upper", "5"}},
       0,
       {{&NormParams::p, "0"}, {&NormParams::z_low, "5"}, {&NormParams::z_up, "5"}}},
      {"cd", {{"Lower", "2"}, {"Upper", "1"}}, 76, {}},
      {"cd", {{"Lower", "-9.99E99"}, {"Upper", "9.99E99"}}, 0, {{&NormParams::p, "1"}}},
      {"cd", {{"Lower", "0"}, {"Upper", "9.99E99"}}, 0, {{&NormParams::p, "0.5"}}},
      {"cd", {{"Lower", "ERR17"}, {"Upper", "1"}}, 17, {}},
      {"cd", {{"Lower", "0"}, {"Upper", "1"}, {"sigma", "-1"}}, 16, {}},
      {"inv",
       {{"Area", "1"}, {"tail", "0"}},
       0,
       {{&NormParams::x1_inv, "9.99e+99"}, {&NormParams::x2_inv, "-9.99e+99"}}},
      {"inv", {{"Area", "0"}, {"tail", "0"}, {"mu", "3"}}, 0, {{&NormParams::x1_inv, "3"}, {&NormParams::x2_inv, "3"}}},
      {"inv", {{"Area", "0.5"}, {"mu", "3"}}, 0, {{&NormParams::x1_inv, "3"}}},
      {"inv", {{"Area", "1"}, {"tail", "1"}}, 0, {{&NormParams::x1_inv, "-9.99e+99"}}},
      {"inv", {{"Area", "0"}, {"tail", "-1"}}, 0, {{&NormParams::x1_inv, "-9.99e+99"}}},
      {"inv", {{"Area", "1.5"}}, 16, {{&NormParams::x1_inv, "0"}}},
      {"inv", {{"Area", "ERR3"}}, 3, {}},
      {"inv", {{"Area", "0.5"}, {"sigma", "UNDEF"}}, 62, {}},
      {"inv", {{"Area", "0.975"}, {"sigma", "9E99"}}, 0, {{&NormParams::x1_inv, "9.99e+99"}}},
  };
  for (const Case& c : cases) {
    const CoreRun r = run(c.core, c.in);
    std::string label = c.core;
    for (const auto& [k, v] : c.in) label += " " + k + "=" + v;
    EXPECT_EQ(r.code, c.code) << label;
    for (const auto& [field, expected] : c.out) EXPECT_EQ(text(r.block.*field), expected) << label;
  }
}

// Kind 0 is erf and kind 1 its complement 1 - erf, so -16 gives -1 and 2. At a distance of 16 the
// remainder is far below the last digit, and the results are exactly the limits.
TEST(DistNormal, ErfAtTheRangeEdges) {
  struct Case {
    const char* x;
    int kind;
    const char* out;
  } cases[] = {{"16", 0, "1"}, {"16", 1, "0"}, {"-16", 1, "2"}, {"-16", 0, "-1"}, {"0", 0, "0"}, {"0", 1, "1"}};
  for (const Case& c : cases) {
    const BcdWork x = work(c.x);
    BcdWork out;
    EXPECT_EQ(dist_erf(&x, c.kind, &out), 0);
    BcdReal r;
    num_from_work(&out, &r);
    EXPECT_EQ(text(r), c.out) << c.x << " " << c.kind;
  }
  const BcdWork err = work("ERR8");
  BcdWork out;
  EXPECT_EQ(dist_erf(&err, 0, &out), 8);
}

// A level of 0.95 leaves 0.025 on each side, so the critical value is the point with 0.975 below
// it, 1.95996. The level is passed by pointer and must come back unchanged.
TEST(DistNormal, CriticalValueOfALevel) {
  NormParams block{};
  block.tail.set(kDistTailLeft);
  block.sigma = num_real_from_text("1");
  block.area = num_real_from_text("0.975");
  BcdReal q = num_real_from_text("0.95");
  EXPECT_EQ(dist_normal_critical(&block, &q), 0);
  BcdWork x;
  num_to_work(&block.x1_inv, &x);
  EXPECT_NEAR(static_cast<double>(number(x)), 1.95996398454005, 1.95996398454005 * 1E-13);
  EXPECT_EQ(text(q), "0.95");
}

// The committed table against the cores, each within its tolerance.
TEST(DistNormal, MatchesTheReferenceTable) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/data/statcalc/special_normal.csv");
  ASSERT_TRUE(in) << "reference table missing";
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) f.push_back(cell);
    auto ref = [&](size_t i) { return std::stold(f[i]); };
    ++rows;
    if (f[0] == "normcd") {
      const CoreRun r = run("cd", {{"Lower", f[1]}, {"Upper", f[2]}});
      ASSERT_EQ(r.code, 0) << line;
      const long double a = ref(1), b = ref(2), p = ref(3), tail = ref(4);
      // The distance from 0 to the nearest point of the interval: 2 for the range 2 to 3, and 0
      // for -1 to 2, which contains the centre. The bounds serve directly as z because the block
      // keeps sigma 1 and mu 0.
      const long double z = (a > 0 || b < 0) ? std::min(std::fabs(a), std::fabs(b)) : 0;
      BcdWork got;
      num_to_work(&r.block.p, &got);
      // The relative part grows with the square of z: at z 2 it is 2E-13 + 8E-14 = 2.8E-13 of the
      // larger of p and the tail. The fixed 5E-15 covers values so small that the relative part
      // vanishes.
      const long double tol = 5E-15L + (2E-13L + 2E-14L * z * z) * std::max(p, tail);
      EXPECT_LE(std::fabs(number(got) - p), tol) << line;
    } else if (f[0] == "normpd") {
      const CoreRun r = run("pd", {{"x", f[1]}, {"sigma", f[2]}, {"mu", f[3]}});
      ASSERT_EQ(r.code, 0) << line;
      const long double d = ref(4), z = ref(5);
      BcdWork got;
      num_to_work(&r.block.density, &got);
      // Purely relative, unlike the tolerance for the cumulative values: at z 10 it is 3.3E-12 of
      // the density.
      EXPECT_LE(std::fabs(number(got) - d), (3E-13L + 3E-14L * z * z) * d) << line;
    } else if (f[0] == "invnorm") {
      const CoreRun r = run("inv", {{"Area", f[1]}});
      ASSERT_EQ(r.code, 0) << line;
      const long double x = ref(2);
      BcdWork got;
      num_to_work(&r.block.x1_inv, &got);
      // The absolute part is needed near Area 0.5, where x approaches 0 and a relative tolerance
      // alone would allow almost nothing.
      EXPECT_LE(std::fabs(number(got) - x), 1E-14L + 1E-12L * std::fabs(x)) << line;
    } else if (f[0] == "erf") {
      const BcdWork x = work(f[1]);
      // Columns 2 and 3 hold erf and its complement, so the kind also selects the column.
      for (int kind = 0; kind < 2; ++kind) {
        BcdWork out;
        ASSERT_EQ(dist_erf(&x, kind, &out), 0) << line;
        const long double v = ref(2 + kind);
        EXPECT_LE(std::fabs(number(out) - v), 1E-14L + 1E-13L * std::fabs(v)) << line << " kind " << kind;
      }
    }
  }
  EXPECT_GE(rows, 2200);
}

}  // namespace
