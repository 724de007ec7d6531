// Circles from three conditions as `orvantis-probe geo` calls: a circle
// condition `x,y,r,s` (s +1 outer contact, -1 inner), a line condition
// `a,b,c,d,t,s` (distance d, tangency flag t, side s); results are circle
// triples (x,y,r) with `flag=`.
#include <vector>

#include "firmware/geometry/numerics/kernel/geo_circle_conditions.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_records.h"

namespace {

// Parses circle and line conditions, runs the solvers for circles and small linear systems on
// them, and prints what they return. circle_condition and line_condition each turn one
// comma-separated argument into a record, and the handlers below combine two or three of them in
// the order of their usage strings. A handler reads its whole argument list before it calls a
// solver, and returns false if anything is wrong or left over. Circles and solution triples travel
// as GeoLine records, so three plain numbers are printed through result_line.
bool circle_condition(GeoArgs& a, GeoCircleCondition& out) {
  std::vector<BcdWork> v;
  if (!a.numbers(v, 4)) return false;
  // Numbers 0 and 1 form the centre, number 2 the radius, and number 3 becomes the integer side:
  // `3,4,5,-1` is centre (3,4), radius 5, side -1.
  out = {{v[0], v[1]}, v[2], geo_num_to_int(v[3])};
  return true;
}

// Takes six numbers: the first three are the line's coefficients, the fourth the distance, and the
// last two become the integer tangency flag and side. `1,0,0,2,0,1` gives the line (1,0,0),
// distance 2, flag 0 and side 1.
bool line_condition(GeoArgs& a, GeoLineCondition& out) {
  std::vector<BcdWork> v;
  if (!a.numbers(v, 6)) return false;
  out = {{v[0], v[1], v[2]}, v[3], geo_num_to_int(v[4]), geo_num_to_int(v[5])};
  return true;
}

bool solve3(GeoArgs& a) {
  std::vector<std::vector<BcdWork>> m;
  BcdWork h[3];
  // The matrix reader accepts other sizes, so the row count is tested here and the row lengths
  // below. Both must hold before the rows are passed as bare pointers, which carry no length.
  if (!a.matrix(m) || m.size() != 3 || !a.triple(h) || !a.end()) return false;
  for (const auto& row : m)
    if (row.size() != 3) return false;
  int32_t flag = 0;
  // The solver writes flag during this call, so flag is printed in a separate statement
  // afterwards.
  a.result_line(geo_solve3(m[0].data(), m[1].data(), m[2].data(), h[0], h[1], h[2], &flag));
  a.out_int("flag", flag);
  return true;
}

// The circle x,y,r is read with the line reader, since both are three numbers.
bool power_triple(GeoArgs& a) {
  GeoLine c;
  if (!geo_probe_line(a, c) || !a.end()) return false;
  a.result_line(geo_circle_power_triple(c));
  return true;
}

// Prints the count, `s1= s2=` (UNDEF where not written), the circle record
// after the call and the flag.
bool solve_lin2_circle(GeoArgs& a) {
  BcdWork a1[3], a2[3], h1, h2, w;
  GeoLine circle;
  // s and w are read last, after both equations and the circle, as the usage string lists them.
  int32_t s = 0;
  if (!a.triple(a1) || !a.number(h1) || !a.triple(a2) || !a.number(h2) || !geo_probe_line(a, circle) || !a.integer(s) ||
      !a.number(w) || !a.end())
    return false;
  // Both solutions are left as constructed, so that one the solver does not write prints as UNDEF.
  GeoLine s1, s2;
  int32_t flag = 0;
  // The circle is passed by address and printed again below, which shows whether the call changed
  // it.
  a.result_int(geo_solve_lin2_circle(a1, h1, a2, h2, &circle, s, w, &s1, &s2, &flag));
  geo_probe_out_line(a, "s1", s1);
  geo_probe_out_line(a, "s2", s2);
  geo_probe_out_line(a, "circle", circle);
  a.out_int("flag", flag);
  return true;
}

// Tests one point against three circle conditions; the point comes first on the command line.
bool circle3_side(GeoArgs& a) {
  GeoPoint x;
  GeoCircleCondition c[3];
  if (!geo_probe_point(a, x) || !circle_condition(a, c[0]) || !circle_condition(a, c[1]) ||
      !circle_condition(a, c[2]) || !a.end())
    return false;
  a.result_int(geo_circle3_side(x, c[0], c[1], c[2]));
  return true;
}

// The tested point comes before the corner point, and swapping the two would still parse.
bool corner_side(GeoArgs& a) {
  GeoPoint x, c;
  GeoLine l1, l2;
  if (!geo_probe_point(a, x) || !geo_probe_point(a, c) || !geo_probe_line(a, l1) || !geo_probe_line(a, l2) || !a.end())
    return false;
  a.result_int(geo_corner_side(x, c, l1, l2));
  return true;
}

bool tangent_3_circles(GeoArgs& a) {
  GeoCircleCondition c[3];
  // choice is passed to the solver without a range check, here and in the two handlers after this
  // one.
  int32_t choice = 0, flag = 0;
  if (!circle_condition(a, c[0]) || !circle_condition(a, c[1]) || !circle_condition(a, c[2]) || !a.integer(choice) ||
      !a.end())
    return false;
  a.result_line(geo_circle_tangent_3_circles(c[0], c[1], c[2], choice, &flag));
  a.out_int("flag", flag);
  return true;
}

// The two circles must come before the line, because a circle condition has four numbers and a
// line condition six.
bool tangent_2_circles_line(GeoArgs& a) {
  GeoCircleCondition c[2];
  GeoLineCondition l;
  int32_t choice = 0, flag = 0;
  if (!circle_condition(a, c[0]) || !circle_condition(a, c[1]) || !line_condition(a, l) || !a.integer(choice) ||
      !a.end())
    return false;
  a.result_line(geo_circle_tangent_2_circles_line(c[0], c[1], l, choice, &flag));
  a.out_int("flag", flag);
  return true;
}

// Here the single circle comes first and the two lines follow.
bool tangent_circle_2_lines(GeoArgs& a) {
  GeoCircleCondition c;
  GeoLineCondition l[2];
  int32_t choice = 0, flag = 0;
  if (!circle_condition(a, c) || !line_condition(a, l[0]) || !line_condition(a, l[1]) || !a.integer(choice) || !a.end())
    return false;
  a.result_line(geo_circle_tangent_circle_2_lines(c, l[0], l[1], choice, &flag));
  a.out_int("flag", flag);
  return true;
}

// Unlike the other tangent handlers, this one takes no choice argument: a fourth argument makes
// the call fail.
bool tangent_3_lines(GeoArgs& a) {
  GeoLineCondition l[3];
  if (!line_condition(a, l[0]) || !line_condition(a, l[1]) || !line_condition(a, l[2]) || !a.end()) return false;
  int32_t flag = 0;
  a.result_line(geo_circle_tangent_3_lines(l[0], l[1], l[2], &flag));
  a.out_int("flag", flag);
  return true;
}

// The names and usage strings of the handlers above; a usage string must list the arguments in the
// order its handler reads them.
GeoCallRegister c1("geo_solve3", solve3, "ROW;ROW;ROW H1,H2,H3 (prints flag=)");
GeoCallRegister c2("geo_circle_power_triple", power_triple, "X,Y,R");
GeoCallRegister c3("geo_solve_lin2_circle", solve_lin2_circle,
                   "A1 H1 A2 H2 PX,PY,-R S W (prints s1= s2= circle= flag=)");
GeoCallRegister c4("geo_circle3_side", circle3_side, "X,Y CIRCLE CIRCLE CIRCLE");
GeoCallRegister c5("geo_corner_side", corner_side, "X,Y CX,CY LINE LINE");
GeoCallRegister c6("geo_circle_tangent_3_circles", tangent_3_circles, "CIRCLE CIRCLE CIRCLE CHOICE (prints flag=)");
GeoCallRegister c7("geo_circle_tangent_2_circles_line", tangent_2_circles_line,
                   "CIRCLE CIRCLE LINECOND CHOICE (prints flag=)");
GeoCallRegister c8("geo_circle_tangent_circle_2_lines", tangent_circle_2_lines,
                   "CIRCLE LINECOND LINECOND CHOICE (prints flag=)");
GeoCallRegister c9("geo_circle_tangent_3_lines", tangent_3_lines, "LINECOND LINECOND LINECOND (prints flag=)");

}  // namespace
