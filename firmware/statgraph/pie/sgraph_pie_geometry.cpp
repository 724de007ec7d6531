/*
 * Turns running percentages into angles and angles into screen pixels for the sector fills,
 * borders and labels. Angles start at the top and grow clockwise. The arithmetic stays in decimal
 * reals until sgraph_pie_round makes a pixel offset of it, and both the polygon and the border
 * lines get their arc points from sgraph_pie_point, so their corners meet.
 */
#include "firmware/statgraph/pie/sgraph_pie_geometry.h"

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/pie/sgraph_pie.h"

namespace {
using reg::add;
using reg::div;
using reg::mul;
using reg::sub;
constexpr uint16_t kSin = 15, kCos = 16, kIntg = 29;
constexpr uint16_t kDegrees = 0;
constexpr int32_t kArcStep = 5;

BcdReal angle_fn(uint16_t code, const BcdReal& a) {
  BcdReal r;
  num_func_angle(code, &a, kDegrees, &r);
  return r;
}
}  // namespace

int32_t sgraph_pie_round(const BcdReal& x) {
  if (reg::is_error(x)) return 0;
  // Adding a half and rounding down also works below zero: -2.6 becomes -2.1 and then -3, while
  // -2.5 becomes -2.
  const BcdReal r = reg::fn(kIntg, add(x, reg::parse("0.5")));
  if (reg::is_error(r)) return 0;
  BcdWork w;
  num_to_work(&r, &w);
  int32_t out = 0;
  bcd_to_int32(&w, &out);
  return out;
}

BcdReal sgraph_pie_angle(const BcdReal& percent_sum) {
  return reg::fx(reg::kFnTrim, div(reg::fx(reg::kFnTrim, mul(percent_sum, reg::integer(360))), reg::integer(100)));
}

PiePoint sgraph_pie_point(const BcdReal& angle, int32_t distance) {
  // Taking off 90 puts angle 0 at the top: cosine 0 and sine -1 give a row above the centre, and
  // 90 points right.
  const BcdReal a = sub(angle, reg::integer(90)), d = reg::integer(distance);
  return {kPieCentreColumn + sgraph_pie_round(mul(d, angle_fn(kCos, a))),
          kPieCentreRow + sgraph_pie_round(mul(d, angle_fn(kSin, a)))};
}

std::vector<PiePoint> sgraph_pie_polygon(const BcdReal& start, const BcdReal& end) {
  const PiePoint centre{kPieCentreColumn, kPieCentreRow};
  std::vector<PiePoint> out{centre};
  BcdReal a = start;
  bool reached = false;
  // From 0 to 12 the arc has points at 0, 5 and 10, and 12 is added after the loop. From 0 to 10
  // the last step hits the end, and reached stops it being added twice.
  while (reg::holds(a, reg::kRelLt, end) || reg::holds(a, reg::kRelEq, end)) {
    out.push_back(sgraph_pie_point(a, kPieRadius));
    reached = reg::holds(a, reg::kRelEq, end);
    a = reg::fx(reg::kFnTrim, add(a, reg::integer(kArcStep)));
  }
  if (!reached) out.push_back(sgraph_pie_point(end, kPieRadius));
  out.push_back(centre);
  return out;
}

int sgraph_pie_label_spot(const BcdReal& start, const BcdReal& end, int32_t* x, int32_t* y, int32_t* width) {
  const BcdReal half = div(sub(end, start), reg::integer(2));
  const BcdReal middle = add(start, half);
  BcdReal rho, distance;
  // The label sits in the largest circle that touches both edges and the arc. A half angle of 30
  // has sine 0.5, so rho is a third of the radius and the distance two thirds. At 90 the formula
  // would give half the radius, the fixed value used from there on.
  if (reg::holds(half, reg::kRelLt, reg::integer(90))) {
    const BcdReal s = angle_fn(kSin, half);
    rho = div(mul(reg::integer(kPieRadius), s), add(reg::integer(1), s));
    distance = sub(reg::integer(kPieRadius), rho);
  } else {
    rho = distance = reg::integer(kPieRadius / 2);
  }
  const BcdReal across = mul(rho, reg::integer(2));
  // A circle 15 pixels across or less gets no label, and the outputs stay unwritten.
  if (reg::is_error(across) || !reg::holds(across, reg::kRelGt, reg::integer(15))) return 0;
  const BcdReal a = sub(middle, reg::integer(90));
  *x = sgraph_pie_round(mul(distance, angle_fn(kCos, a)));
  *y = sgraph_pie_round(mul(distance, angle_fn(kSin, a)));
  *width = sgraph_pie_round(reg::fn(kIntg, sub(across, reg::integer(4))));
  return 1;
}
