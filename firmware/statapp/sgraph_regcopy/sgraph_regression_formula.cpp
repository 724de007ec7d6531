// The regression formulas as token strings.
#include "firmware/statapp/sgraph_regcopy/sgraph_regression_formula.h"

#include <cstring>

#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/statapp/sgraph_regcopy/sgraph_centred_formula.h"
#include "firmware/storage/statresult/statresult.h"

namespace {
// The result code of coefficient a; b..e follow it.
constexpr int kResultCodeA = 17;
constexpr size_t kCoefficientText = 128;

// One formula a kind: letters a..e stand for the coefficients, the other
// characters for single tokens (see token()).
struct Formula {
  int kind;
  const char* words;
};
constexpr Formula kFormulas[] = {
    {9, "aX+b"},   {10, "aX+b"},    {11, "aX2+bX+c"}, {12, "aX^3+bX2+cX+d"}, {13, "aX^4+bX^3+cX2+dX+e"},
    {14, "a+bLX"}, {15, "aE(bX"},   {16, "aX^b"},     {17, "aS(bX+c)+d"},    {18, "c/(1+aE(-bX))"},
    {25, "a+bX"},  {26, "a*(b^X)"},
};

// The token a template character stands for.
uint8_t token(char c) {
  switch (c) {
    case 'X':
      return 0x90;  // the graph variable
    case '+':
      return 0x89;
    case '-':
      return 0x99;
    case '*':
      return 0xA9;
    case '/':
      return 0xB9;
    case '^':
      return 0xA8;
    // A template therefore cannot contain a plain digit 2: "X2" is X squared, while "X^3" is the
    // power token followed by the digit.
    case '2':
      return 0x8B;  // the square
    case 'E':
      return 0xA5;  // e to the power
    case 'L':
      return 0x85;  // ln
    case 'S':
      return 0x81;  // sin
    default:
      return static_cast<uint8_t>(c);  // '(', ')', '1', '3', '4'
  }
}

const char* words_of(int kind) {
  for (const Formula& f : kFormulas)
    if (f.kind == kind) return f.words;
  return nullptr;
}
}  // namespace

int sgraph_regression_coefficient_count(int kind) {
  const char* words = words_of(kind);
  if (!words) return 0;
  int count = 0;
  // The highest letter counts, not the order: "c/(1+aE(-bX))" starts with c and gives 3.
  for (const char* w = words; *w; ++w)
    if (*w >= 'a' && *w <= 'e' && *w - 'a' + 1 > count) count = *w - 'a' + 1;
  return count;
}

// Walks the template once, replacing each letter by its text and each other character by one
// token. Kind 10 with "5" and "7" becomes '5', 0x90, 0x89, '7', length 4.
int sgraph_regression_formula(int kind, const char* const coefficients[kRegressionCoefficients], uint8_t* out,
                              size_t size) {
  if (size == 0) return -1;
  // Set before the lookup, so an unknown kind leaves an empty text of length 0.
  out[0] = 0;
  const char* words = words_of(kind);
  if (!words) return 0;
  size_t n = 0;
  for (const char* w = words; *w; ++w) {
    const char* text = nullptr;
    uint8_t single = 0;
    if (*w >= 'a' && *w <= 'e') {
      text = coefficients[*w - 'a'] ? coefficients[*w - 'a'] : "";
    } else {
      single = token(*w);
    }
    const size_t length = text ? static_cast<size_t>(str_length(text)) : 1;
    // The equality keeps a byte for the terminator: with size 256 and n at 250, a text of 5 bytes
    // fits and one of 6 is refused.
    if (n + length >= size) {
      out[0] = 0;
      return -1;
    }
    if (text)
      std::memcpy(out + n, text, length);
    else
      out[n] = single;
    n += length;
  }
  out[n] = 0;
  return static_cast<int>(n);
}

int sgraph_regression_formula_from_results(int kind, uint8_t* out, size_t size) {
  static char texts[kRegressionCoefficients][kCoefficientText];
  const char* coefficients[kRegressionCoefficients] = {};
  BcdReal stored[kRegressionCoefficients] = {};
  const int count = sgraph_regression_coefficient_count(kind);
  for (int k = 0; k < count; ++k) {
    // The static buffer still holds the previous call's text, and a negative answer below writes
    // none.
    texts[k][0] = 0;
    CalcValue value{};
    if (var_stat_result_value(kResultCodeA + k, &value) >= 0) val_to_text(&value, texts[k]);
    // The number is kept beside its text: the text goes into the table's formula, the number into
    // the search for the centred form.
    std::memcpy(stored[k].bytes, value.b, sizeof stored[k].bytes);
    coefficients[k] = texts[k];
  }
  const int n = sgraph_regression_formula(kind, coefficients, out, size);
  if (n < 0) return n;
  // The table's text where it holds the fit, else the text about its centre.
  static uint8_t centred[kRegressionFormulaSize];
  // Limited to the smaller of the two buffers, so the copy back into out cannot overrun it.
  const int c = sgraph_centred_formula(kind, stored, out, centred, sizeof centred < size ? sizeof centred : size);
  // A length c copies c + 1 bytes, terminator included. For -1 just the terminator is copied,
  // which empties out, and -1 is returned.
  if (c != 0) std::memcpy(out, centred, c > 0 ? static_cast<size_t>(c) + 1 : 1);
  return c == 0 ? n : c;
}
