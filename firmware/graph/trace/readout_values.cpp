// The trace readout: one table of texts per readout kind.
#include <cstdio>
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/conics/conics.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/trace/gscr_text.h"
#include "firmware/graph/trace/trace_readout.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"
#include "registry/key_codes.h"

namespace {
constexpr int kMode = 0x8021;
constexpr int kBlack = 0, kWhite = 7;
constexpr int kLine7 = 150, kLine8 = 174, kColumn17 = 192;
constexpr int32_t kBandTop = 168, kBandBottom = 191;
constexpr char kSigma[] = "\xE5\x51";

// What a text shows; C is the column of the derivative lines (x 0 for
// ROOT, MAX and MIN, else 192).
enum Value : uint8_t { S1, S2, S3, VX, VY, VT, VR };
constexpr int C = -1;
struct Text {
  const char* label;  // null: the X or Y label of the type word
  Value value;
  int y, x;
  bool derivative_only;
};

// The separator of the X and Y labels: ':' for a strict inequality.
char separator(uint32_t type) { return (type & 0x80) && !(type & 0x20) ? ':' : '='; }

void print(int x, int y, const char* text) {
  font_print_medium_at(0, x, y, text, kBlack, kWhite, 0, 0, kMode, nullptr);
}

// label + value without its leading blanks; slopes in 6 characters.
void draw(int x, int y, const char* label, const BcdReal& v, bool six) {
  // A stored real fills the first 12 bytes; the rest of the value stays zero.
  CalcValue cv = {};
  std::memcpy(cv.b, v.bytes, 12);
  char field[kFmtTextSize] = {};
  six ? fmt_value_6(&cv, field) : fmt_value_13(&cv, field);
  gscr_strip_leading_blanks(field);
  char text[kFmtTextSize + 32];  // the label and the longest field
  // The returned length is where the value is appended, and the second copy gets just the space
  // that is left.
  const int n = str_copy_text(text, static_cast<int>(sizeof text), label);
  str_copy_text(text + n, static_cast<int>(sizeof text) - n, field);
  print(x, y, text);
}

// The slopes lie in the record itself, while the coordinates, parameter and r are reached through
// pointers, which must be set for each value that the chosen table names.
const BcdReal& value_of(const GscrTraceRecord* t, Value v) {
  switch (v) {
    case S1:
      return t->slope1;
    case S2:
      return t->slope2;
    case S3:
      return t->slope3;
    case VX:
      return *t->x;
    case VY:
      return *t->y;
    case VT:
      return *t->param;
    default:
      return *t->r;
  }
}

void draw_texts(const GscrTraceRecord* t, const Text* texts, int n) {
  const int c = t->command >= KEY_GSOLVE_ROOT && t->command <= KEY_GSOLVE_MIN ? 0 : kColumn17;
  for (int k = 0; k < n; ++k) {
    const Text& s = texts[k];
    if (s.derivative_only && !t->derivative) continue;
    char label[16];
    if (s.label)
      std::snprintf(label, sizeof label, "%s", s.label);  // bytes: a fixed label
    else
      std::snprintf(label, sizeof label, "%c%c", s.value == VX ? 'X' : 'Y', separator(t->type));
    // The comparison relies on the slopes coming first in the enum; a new value placed before S3
    // would be shown in 6 characters as well.
    draw(s.x == C ? c : s.x, s.y, label, value_of(t, s.value), s.value <= S3);
  }
}

constexpr char kDrDtheta[] = "dr/d\xE6\x47=", kThetaEq[] = "\xE6\x47=";
constexpr Text kXY[] = {
    {"dY/dX=", S1, kLine7, C, true}, {nullptr, VX, kLine8, 0, false}, {nullptr, VY, kLine8, kColumn17, false}};
constexpr Text kPolar[] = {{kDrDtheta, S2, kLine7, 0, true},
                           {"dY/dX=", S1, kLine7, C, true},
                           {"r=", VR, kLine8, 0, false},
                           {kThetaEq, VT, kLine8, kColumn17, false}};
// No entry is marked derivative_only, because this table is used just when the derivative is on.
constexpr Text kParam[] = {{"T=", VT, kLine8, 0, false},
                           {"dY/dX=", S1, kLine8, kColumn17, false},
                           {"dX/dT=", S2, kLine7, 0, false},
                           {"dY/dT=", S3, kLine7, kColumn17, false}};
constexpr Text kSlopeM = {"m=", S1, kLine7, C, true};
// The coordinate entries are taken by position, here and in kMPolar, so reordering kXY or kPolar
// changes these readouts too.
constexpr Text kMXY[] = {kSlopeM, kXY[1], kXY[2]};
constexpr Text kMPolar[] = {kSlopeM, kPolar[2], kPolar[3]};

// T at line 7 (with the T flag), then the coordinates.
void t_and_coords(const GscrTraceRecord* t, int t_flag) {
  if (t_flag == 1) draw(0, kLine7, "T=", *t->param, false);
  gscr_show_coords(t->x, t->y);
}

// A sequence's name: sigma for a sum, then a, b or c.
void seq_name(char* out, size_t n, bool sum, int letter) {
  std::snprintf(out, n, "%s%c=", sum ? kSigma : "", 'a' + letter);  // bytes: fixed characters
}

void sequence_term(const GscrTraceRecord* t) {
  // The kinds run a, b, c and then their sums: k = 4 gives a sum and letter 4 % 3 = 1, which is b.
  const int k = t->kind - GREAD_TERM_A;  // 0..5
  char label[16];
  seq_name(label, sizeof label, k >= 3, k % 3);
  draw(kColumn17, kLine8, label, *t->y, false);
  draw(0, kLine8, "n=", *t->x, false);
}

void sequence_pair(const GscrTraceRecord* t) {
  uint32_t k = 0;
  // For this kind the first four bytes of slope3 hold an integer pair number, counted from 1, and
  // not a real.
  std::memcpy(&k, t->slope3.bytes, 4);
  // Each group of nine covers the letter pairs, and q picks the sums: 0 none, 1 both, 2 the
  // second, 3 the first. Pair 15 gives j = 14 and q = 1, first letter (14 / 3) % 3 = 1 (b) and
  // second 14 % 3 = 2 (c), both as sums.
  const int j = static_cast<int>(k) - 1, q = j / 9;
  char label[16];
  seq_name(label, sizeof label, q % 2 == 1, (j / 3) % 3);
  draw(0, kLine8, label, *t->x, false);
  seq_name(label, sizeof label, q == 1 || q == 2, j % 3);
  draw(kColumn17, kLine8, label, *t->y, false);
  // Both coordinates are taken by the two sequences, so n travels in slope1.
  draw(0, kLine7, "n=", t->slope1, false);
}

BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  std::memcpy(r.bytes, v.b, 12);
  return r;
}

// Kind 6: r and theta of the point (X + Yi), theta in [0, a full turn).
void polar_of_point(GscrTraceRecord* t) {
  CalcValue z = {}, r = {}, a = {};
  cplx_make(t->x, t->y, &z);
  const int unit = g_setup_record[SETUP_ANGLE] % 3;
  val_abs(&z, &r, 1);
  val_arg(&z, &a, unit, 1);
  // Where no angle can be computed, theta becomes a quarter turn instead of an error.
  if (val_is_error(a.b)) {
    gscr_quarter_turn(1, t->param);
  } else {
    a.b[0] &= 0x7F;  // a result marked complex is taken as real
    BcdReal theta = real_of(a);
    // A negative angle is raised by four quarter turns: in degrees, -90 becomes 270.
    if (num_sign(&theta) == kNum3FirstGreater) {
      BcdReal turn = {}, sum;
      gscr_quarter_turn(4, &turn);
      num_binop_plain(&theta, &turn, 48, &sum);
      theta = sum;
    }
    *t->param = theta;
  }
  *t->r = real_of(r);
}
}  // namespace

void gscr_show_coords(const BcdReal* x, const BcdReal* y) {
  draw(0, kLine8, "X=", *x, false);
  draw(kColumn17, kLine8, "Y=", *y, false);
}

void gscr_show_trace_value(GscrTraceRecord* t, int t_flag) {
  // The band is cleared before the kind is looked at, so a shorter text leaves no remains of a
  // longer one, and an unknown kind leaves the band blank.
  gscr_clear_rect(0, 383, kBandTop, kBandBottom);
  switch (t->kind) {
    case GREAD_XY:
      return draw_texts(t, kXY, 3);
    case GREAD_POLAR:
      return draw_texts(t, kPolar, 4);
    case GREAD_PARAM:
      // The four derivative texts fill both lines, so X and Y are shown just when the derivative
      // is off.
      if (t->derivative) return draw_texts(t, kParam, 4);
      return t_and_coords(t, t_flag);
    case GREAD_M_XY:
      return draw_texts(t, kMXY, 3);
    case GREAD_M_POLAR:
      return draw_texts(t, kMPolar, 3);
    case GREAD_M_POLAR_OF_XY: {
      // r and param point at values outside the record, and polar_of_point writes through them so
      // that the polar table can be reused. They must be put back, or the trace would go on with
      // the displayed r and theta.
      const BcdReal saved_r = *t->r, saved_theta = *t->param;
      polar_of_point(t);
      draw_texts(t, kMPolar, 3);
      *t->r = saved_r, *t->param = saved_theta;
      return;
    }
    case GREAD_M_PARAM:
      // The table has one entry, which is skipped when the derivative is off.
      draw_texts(t, &kSlopeM, 1);
      return t_and_coords(t, t_flag);
    case GREAD_SEQ_PAIR:
      return sequence_pair(t);
    default:
      if (t->kind >= GREAD_TERM_A && t->kind <= GREAD_SUM_C) sequence_term(t);
  }
}
