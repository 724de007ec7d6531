// The formula of each Conics form as data, and its layout: one line, two
// lines, or fractions whose places follow from the medium-font widths of
// their parts (each halving truncated, as the form list and the graph
// screen place them).
#include <cstdint>

#include "firmware/graph/conics/conics.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"

namespace {
constexpr int kMedium = 0x200;
constexpr int kLeft = 3;
constexpr int kWhiteIndex = 7;

// The squared sign and theta are two-byte characters.
#define SQ "\xE5\xC2"
#define TH "\xE5\x47"

enum Layout : uint8_t {
  ONE_LINE,
  TWO_LINES,
  RECT_FRACTIONS,
  POLAR_FRACTION,
  PARAM_FRACTION_FIRST,
  PARAM_FRACTION_LAST
};

struct ConicFormula {
  uint8_t code;
  Layout layout;
  // One line: a; two lines: a over b; codes 7-9: the numerators a and b, the
  // sign c; polar: the denominator a; 37 and 38: the text beside the
  // fraction a (before it for 37's "X=H+", c after it).
  const char* a;
  const char* b;
  const char* c;
};

const ConicFormula kFormulas[] = {
    {1, ONE_LINE, "X=A(Y-K)" SQ "+H", nullptr, nullptr},
    {2, ONE_LINE, "X=AY" SQ "+BY+C", nullptr, nullptr},
    {3, ONE_LINE, "Y=A(X-H)" SQ "+K", nullptr, nullptr},
    {4, ONE_LINE, "Y=AX" SQ "+BX+C", nullptr, nullptr},
    {5, ONE_LINE, "(X-H)" SQ "+(Y-K)" SQ "=R" SQ, nullptr, nullptr},
    {6, ONE_LINE, "AX" SQ "+AY" SQ "+BX+CY+D=0", nullptr, nullptr},
    {7, RECT_FRACTIONS, "(X-H)" SQ, "(Y-K)" SQ, "+"},
    {8, RECT_FRACTIONS, "(X-H)" SQ, "(Y-K)" SQ, "-"},
    {9, RECT_FRACTIONS, "(Y-K)" SQ, "(X-H)" SQ, "-"},
    {17, POLAR_FRACTION, "1-Ecos" TH, nullptr, nullptr},
    {18, POLAR_FRACTION, "1+Ecos" TH, nullptr, nullptr},
    {19, POLAR_FRACTION, "1-Esin" TH, nullptr, nullptr},
    {20, POLAR_FRACTION, "1+Esin" TH, nullptr, nullptr},
    {21, ONE_LINE, "R=2Acos" TH, nullptr, nullptr},
    {22, ONE_LINE, "R=2Asin" TH, nullptr, nullptr},
    {23, ONE_LINE, "A" SQ "=B" SQ "+R" SQ "-2BRcos(" TH "-C)", nullptr, nullptr},
    {33, TWO_LINES, "X=H+AT" SQ, "Y=K+T", nullptr},
    {34, TWO_LINES, "X=H+T", "Y=K+AT" SQ, nullptr},
    {35, TWO_LINES, "X=H+RcosT", "Y=K+RsinT", nullptr},
    {36, TWO_LINES, "X=H+AcosT", "Y=K+BsinT", nullptr},
    {37, PARAM_FRACTION_FIRST, "X=H+", nullptr, ", Y=K+BtanT"},
    {38, PARAM_FRACTION_LAST, "X=H+BtanT, Y=K+", nullptr, nullptr},
};

// The polar forms 24-27 and 28-31 show the formulas of 17-20.
int formula_code(int code) {
  if (code >= 24 && code <= 27) return code - 7;
  if (code >= 28 && code <= 31) return code - 11;
  return code;
}

const ConicFormula* find(int code) {
  const int c = formula_code(code);
  for (const ConicFormula& f : kFormulas)
    if (f.code == c) return &f;
  return nullptr;
}

// The four lines of a layout, work-area y.
struct Lines {
  int upper, middle, bar, lower;
};

int w(const char* text) { return font_string_width(text, kMedium); }

void text(int x, int y, const char* s, int colour) {
  font_print_medium_at(0, x, y, s, colour, kWhiteIndex, 0, 0, 0, nullptr);
}

void rect_fractions(const ConicFormula& f, const Lines& l, int colour) {
  const char *p = f.a, *q = f.b, *sign = f.c;
  const int wp = w(p), wq = w(q), ws = w(sign);
  text(kLeft, l.upper, p, colour);
  text(wp + 5, l.middle, sign, colour);
  text(wp + ws + 7, l.upper, q, colour);
  text(wp + wq + ws + 9, l.middle, "=1", colour);
  const char* a2 = "A" SQ;
  const char* b2 = "B" SQ;
  text(wp / 2 - w(a2) / 2 + kLeft, l.lower, a2, colour);
  text(wq / 2 - w(b2) / 2 + ws + wp + 7, l.lower, b2, colour);
  conic_fraction_bar(colour, l.bar, kLeft, wp + kLeft);
  conic_fraction_bar(colour, l.bar, ws + wp + 7, wp + wq + ws + 7);
}

void polar_fraction(const ConicFormula& f, const Lines& l, int colour) {
  const char* den = f.a;
  const int wr = w("R="), wd = w(den);
  text(kLeft, l.middle, "R=", colour);
  text(wd / 2 - w("EP") / 2 + wr + kLeft, l.upper, "EP", colour);
  text(wr + 5, l.lower, den, colour);
  conic_fraction_bar(colour, l.bar, wr + 5, wr + wd + 5);
}

// "A" over "cosT" after the text `before`, and `after` behind it.
void param_fraction(const char* before, const char* after, const Lines& l, int colour) {
  const int wb = w(before), wc = w("cosT");
  text(wc / 2 - w("A") / 2 + wb + kLeft, l.upper, "A", colour);
  text(kLeft, l.middle, before, colour);
  if (after) text(wb + wc + 7, l.middle, after, colour);
  text(wb + 5, l.lower, "cosT", colour);
  conic_fraction_bar(colour, l.bar, wb + 5, wb + wc + 5);
}
}  // namespace

void conic_draw_formula(int row, int colour, int code, int in_list) {
  const ConicFormula* f = find(code);
  if (!f) return;
  const Lines l = in_list ? Lines{24 * row - 22, 24 * row - 9, 24 * row - 2, 24 * row + 2} : Lines{5, 16, 23, 27};
  switch (f->layout) {
    case ONE_LINE:
      text(kLeft, in_list ? l.middle : 5, f->a, colour);
      break;
    case TWO_LINES:
      text(kLeft, l.upper, f->a, colour);
      text(kLeft, l.lower, f->b, colour);
      break;
    case RECT_FRACTIONS:
      rect_fractions(*f, l, colour);
      break;
    case POLAR_FRACTION:
      polar_fraction(*f, l, colour);
      break;
    case PARAM_FRACTION_FIRST:
      param_fraction(f->a, f->c, l, colour);
      break;
    case PARAM_FRACTION_LAST:
      param_fraction(f->a, nullptr, l, colour);
      break;
  }
}
