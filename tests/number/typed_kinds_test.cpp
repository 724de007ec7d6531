// Every typed entry against every operand kind: the kind of the result (or
// the error code), plain and with the operand as the result record, and no
// work block left behind in either case.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_typed.h"

namespace {

// The operand kinds, built from a base value b: error 5, b, (b,1), {b,b},
// {(b,1),b}, [[b]], [[(b,1)]].
std::vector<std::string> kinds_of(const std::string& b) {
  // The order is fixed: check_rows pairs these seven strings by position with the classes of a
  // row. For "4" they are ERR5, 4, (4,1), {4,4}, {(4,1),4}, [[4]] and [[(4,1)]]. The complex list
  // holds one complex and one real element, so a list entry meets both sorts in one operand.
  return {"ERR5", b, "(" + b + ",1)", "{" + b + "," + b + "}", "{(" + b + ",1)," + b + "}", "[[" + b + "]]",
          "[[(" + b + ",1)]]"};
}

// E the error operand passed on, R real, C complex, L list, M matrix, or
// an error code.
std::string kind_class(const std::string& out) {
  // Has to come before the general ERR test, which would turn it into "5". An entry that raised
  // error 5 itself would also count as E.
  if (out == "ERR5") return "E";
  if (out.rfind("ERR", 0) == 0) return out.substr(3);
  if (out[0] == '{') return "L";
  // A matrix is told by its two brackets; ERR62 has already left above as "62".
  if (out.rfind("[[", 0) == 0) return "M";
  if (out[0] == '(') return "C";
  // BADARG and BADREF keep their text, so a mistyped row shows up as a mismatch instead of
  // counting as R.
  return out == "BADARG" || out == "BADREF" ? out : "R";
}

// One row stands for fourteen tool lines: seven kinds, each run plain and with "@". The text
// before the operand ends with a blank and the text after it starts with one, because check_rows
// joins the pieces without adding any there.
struct KindRow {
  const char* entry;
  const char* before;  // operands before the varied one
  const char* base;    // the varied operand's base value
  const char* after;   // operands after it
  const char* expect;  // seven classes
};

// Takes the next word of the row's expected classes for each kind, so a row with fewer than seven
// words leaves an empty class and fails. Only the class of a result is compared, not its value.
void check_rows(const std::vector<KindRow>& rows) {
  // Makes num_tool end its output with " blocks=N", which the loop relies on and cuts off before
  // classifying.
  bcdtool_show_blocks = true;
  for (const KindRow& row : rows) {
    std::vector<std::string> kinds = kinds_of(row.base);
    std::istringstream want(row.expect);
    for (const std::string& k : kinds) {
      std::string expect;
      want >> expect;
      // For example val_add with "1 " before, base 2 and " 1" after gives "val_add 1 {2,2} 1" for
      // the real list.
      std::string line = std::string(row.entry) + " " + row.before + k + row.after;
      for (const char* prefix : {"", "@"}) {
        std::string out = num_tool(std::string(prefix) + line);
        size_t cut = out.rfind(" blocks=");
        // Must stop here when the suffix is absent: out.substr(cut) below would throw for npos.
        ASSERT_NE(cut, std::string::npos) << prefix << line << " -> " << out;
        EXPECT_EQ(kind_class(out.substr(0, cut)), expect) << prefix << line << " -> " << out;
        EXPECT_EQ(out.substr(cut), " blocks=0") << prefix << line;
      }
    }
  }
  // The switch is global; left on, it would add the suffix to the output that other tests compare.
  bcdtool_show_blocks = false;
}

// The last two classes are mostly 62, the refusal of a matrix. The fifth shows how a complex
// element in a list is refused: val_sin gives 17 there as it does for a complex number, while
// val_factorial gives 67 for the number but 25 inside a list. Some entries change the kind:
// val_dim turns a list into a real and a matrix into a list, and val_identity turns a real into a
// matrix.
TEST(TypedKinds, OneOperand) {
  check_rows({
      {"val_sqrt", "", "4", " 1", "E R C L L 62 62"},
      {"val_ln", "", "2", " 1", "E R C L L 62 62"},
      {"val_log", "", "2", " 1", "E R C L L 62 62"},
      {"val_exp", "", "1", " 1", "E R C L L 62 62"},
      {"val_pow10", "", "1", " 1", "E R C L L 62 62"},
      {"val_intg", "", "1.5", " 1", "E R C L L M M"},
      {"val_int", "", "1.5", " 1", "E R C L L M M"},
      {"val_frac", "", "1.5", " 1", "E R R L L M M"},
      {"val_sin", "", "30", " 0 1", "E R 17 L 17 62 62"},
      {"val_cos", "", "30", " 0 1", "E R 17 L 17 62 62"},
      {"val_tan", "", "30", " 0 1", "E R 17 L 17 62 62"},
      {"val_asin", "", "0.5", " 0 1", "E R 17 L 17 62 62"},
      {"val_acos", "", "0.5", " 0 1", "E R 17 L 17 62 62"},
      {"val_atan", "", "1", " 0 1", "E R 17 L 17 62 62"},
      {"val_sinh", "", "1", " 1", "E R 17 L 17 62 62"},
      {"val_cosh", "", "1", " 1", "E R 17 L 17 62 62"},
      {"val_tanh", "", "1", " 1", "E R 17 L 17 62 62"},
      {"val_asinh", "", "1", " 1", "E R 17 L 17 62 62"},
      {"val_acosh", "", "2", " 1", "E R 17 L 17 62 62"},
      {"val_atanh", "", "0.5", " 1", "E R 17 L 17 62 62"},
      {"val_factorial", "", "3", "", "E R 67 L 25 62 62"},
      {"val_not", "", "1", "", "E R 67 L 25 62 62"},
      {"val_degree_mark", "", "1", " 1", "E R 67 L 25 62 62"},
      {"val_radian_mark", "", "1", " 0", "E R 67 L 25 62 62"},
      {"val_grad_mark", "", "1", " 0", "E R 67 L 25 62 62"},
      {"val_abs", "", "3", " 1", "E R R L L M M"},
      {"val_arg", "", "1", " 0 1", "E R R L L M M"},
      {"val_real_part", "", "2", "", "E R R L L M M"},
      {"val_imag_part", "", "2", "", "E R R L L M M"},
      {"val_conj", "", "2", "", "E R C L L M M"},
      {"val_negate", "", "2", " 0", "E R C L L M M"},
      {"val_to_fraction", "", "0.5", "", "E R C L L M M"},
      {"val_trim_digits", "", "2", "", "E R C L L M M"},
      {"val_round_setting", "", "1.234", " 2", "E R C L L M M"},
      {"val_reciprocal", "", "2", " 1", "E R C L L M M"},
      {"val_cbrt", "", "8", " 1", "E R C L L 62 62"},
      {"val_bit_not", "", "1", "", "E R 67 62 62 62 62"},
      {"val_prob_p", "", "0", "", "E R 67 L 25 62 62"},
      {"val_reg_y_hat", "", "0", "", "E 77 67 77 25 62 62"},
      {"val_identity", "", "2", "", "E M 67 62 62 62 62"},
      {"val_dim", "", "2", "", "E 62 62 R R L L"},
      {"val_norm", "", "3", "", "E 93 93 93 93 R R"},
      {"val_unitv", "", "3", "", "E 93 93 93 93 M M"},
      {"val_list_gcd", "", "4", "", "E 62 62 R 25 62 62"},
      {"val_sum", "", "1", "", "E 66 66 R C 66 66"},
      {"val_percent", "", "1", "", "E 66 66 L 25 66 66"},
      {"val_det", "", "1", "", "E 65 65 65 65 R C"},
      {"val_ref", "", "1", "", "E 65 65 65 65 M M"},
      {"val_rref", "", "1", "", "E 65 65 65 65 M M"},
      {"val_trn", "", "1", "", "E 93 93 93 93 M M"},
  });
}

// Entries that treat their sides differently have a row for each side. A matrix divided by 4 or
// raised to 2 is a matrix, but 4 divided by a matrix and 2 raised to one give 62. val_polar does
// not pass on an error in its first operand, it answers 68, while an error in the second comes
// through as E.
TEST(TypedKinds, TwoOperands) {
  check_rows({
      {"val_add", "", "2", " 1 1", "E R C L L 62 62"},
      {"val_add", "1 ", "2", " 1", "E R C L L 62 62"},
      {"val_sub", "", "2", " 1 1", "E R C L L 62 62"},
      {"val_sub", "1 ", "2", " 1", "E R C L L 62 62"},
      {"val_mul", "", "2", " 3 1", "E R C L L M M"},
      {"val_mul", "3 ", "2", " 1", "E R C L L M M"},
      {"val_div", "", "2", " 4 1", "E R C L L M M"},
      {"val_div", "4 ", "2", " 1", "E R C L L 62 62"},
      {"val_div_frac", "", "2", " 4 1", "E R C L L M M"},
      {"val_div_frac", "4 ", "2", " 1", "E R C L L 62 62"},
      {"val_pow", "", "2", " 2 1", "E R C L L M M"},
      {"val_pow", "2 ", "2", " 1", "E R C L L 62 62"},
      {"val_eq", "", "1", " 1", "E R R L L 62 62"},
      {"val_ne", "1 ", "1", "", "E R R L L 62 62"},
      {"val_lt", "", "1", " 2", "E R 67 L 25 62 62"},
      {"val_ge", "2 ", "1", "", "E R 67 L 25 62 62"},
      {"val_ncr", "", "5", " 2", "E R 67 L 25 62 62"},
      {"val_gcd", "6 ", "4", "", "E R 67 L 25 62 62"},
      {"val_bit_and", "", "1", " 3", "E R 67 62 62 62 62"},
      {"val_bit_xor", "3 ", "1", "", "E R 67 62 62 62 62"},
      {"val_dotp", "", "2", " [[1]]", "E 93 93 93 93 R C"},
      {"val_dotp", "[[1]] ", "2", "", "E 93 93 93 93 R C"},
      {"val_crossp", "", "2", " [[1]]", "E 93 93 93 93 9 9"},
      {"val_xroot", "", "3", " 8 1", "E R C L L 62 62"},
      {"val_xroot", "3 ", "8", " 1", "E R C L L 69 69"},
      {"val_pol", "", "1", " 1 0", "E L 67 62 62 62 62"},
      {"val_rec", "1 ", "1", " 0", "E L 67 62 62 62 62"},
      {"val_polar", "", "1", " 90 0", "68 C 68 L 68 62 62"},
      {"val_polar", "1 ", "90", " 0", "E C 68 L 68 62 62"},
  });
}

}  // namespace
