// The equation of a tangent or normal line under the trace readout.
#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/graph/trace/trace_readout.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"

namespace {
using namespace plot_real;
constexpr int kMode = 0x8021;
constexpr int kLine7 = 150;
constexpr char kSignToken = static_cast<char>(0x87);

// The 6-character field without its leading blanks.
void field6(const BcdReal& v, char* out) {
  CalcValue cv = {};
  std::memcpy(cv.b, v.bytes, 12);
  fmt_value_6(&cv, out);
  gscr_strip_leading_blanks(out);
}

// num_sign answers kNum3FirstGreater for a negative value, which is then subtracted from zero.
R absolute(const R& v) { return num_sign(&v) == kNum3FirstGreater ? op(zero(), kSub, v) : v; }
}  // namespace

void gscr_line_equation_text(const BcdReal& slope, const BcdReal& intercept, char* out) {
  char b[kFmtTextSize] = {};
  std::string text;
  // An error slope stands for a vertical line, whose intercept argument holds X; a zero slope
  // leaves just the constant.
  if (is_error(slope) || is_zero(slope)) {
    field6(intercept, b);
    text = std::string(is_error(slope) ? "X=" : "Y=") + b;
  } else {
    text = "Y=";
    const R one = integer(1);
    // A coefficient of 1 is not written, and -1 leaves its sign token alone before the X.
    if (!holds(absolute(slope), kEqual, one)) {
      field6(slope, b);
      text.append(b, static_cast<size_t>(str_length(b)));
    } else if (num_sign(&slope) == kNum3FirstGreater) {
      text += static_cast<char>(kSignToken);
    }
    text += "X";
    if (!is_zero(intercept)) {
      // The sign is written here as a plain character, so the field must be formatted from the
      // magnitude. Slope 2 and intercept -3 give Y=2X-3.
      text += num_sign(&intercept) == kNum3FirstGreater ? "-" : "+";
      field6(absolute(intercept), b);
      text.append(b, static_cast<size_t>(str_length(b)));
    }
  }
  str_copy_text(out, static_cast<int>(kLineEquationSize), text.c_str());
}

void gscr_show_line_equation(GscrTraceRecord* trace, int t_flag, const BcdReal line[2]) {
  const uint8_t derivative = trace->derivative;
  // With the flag cleared, the readout leaves out its derivative texts, whose line the equation
  // takes. The flag is put back at once because it belongs to the caller's record and decides
  // below whether the equation is shown.
  trace->derivative = 0;
  gscr_show_trace_value(trace, t_flag);
  trace->derivative = derivative;
  if (!derivative) return;
  char text[kLineEquationSize];
  gscr_line_equation_text(line[0], line[1], text);
  font_print_medium_at(0, 0, kLine7, text, 0, 7, 0, 0, kMode, nullptr);
}
