// The function evaluators, searches and finders as `orvantis-probe geo`
// calls, over the test functions of geo_probe_functions.h. Every call that
// takes one prints `evals=N`, the evaluations it made.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/geometry/numerics/finders/geo_finders.h"
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_functions.h"

namespace {

using ProbeFunctions = std::vector<ProbeFunction>;

// `holder` belongs to the calling handler and owns the function; the searches below are given the
// address of its first element, so it has to outlive them.
bool function_arg(GeoArgs& a, ProbeFunctions& holder) { return probe_function_arg(a, holder); }

bool range_arg(GeoArgs& a, GeoRange& r) {
  BcdWork p[2];
  if (!a.point(p)) return false;
  // The two ends are kept in the order typed, low first; they are neither compared nor swapped.
  r = {p[0], p[1]};
  return true;
}

// Prints the global evaluation counter, so handlers call it last, once all evaluations are made.
void evals(GeoArgs& a) { a.out_int("evals", probe_function_evaluations); }

bool fn_eval(GeoArgs& a) {
  ProbeFunctions f;
  BcdWork x;
  if (!function_arg(a, f) || !a.number(x) || !a.end()) return false;
  a.result_number(f[0].at(x));
  evals(a);
  return true;
}

// Points X,Y;X,Y;... and the x to evaluate at.
bool lagrange(GeoArgs& a) {
  std::vector<std::vector<BcdWork>> points;
  BcdWork x;
  if (!a.matrix(points) || !a.number(x) || !a.end()) return false;
  std::vector<BcdWork> nodes, values;
  for (const auto& p : points) {
    // Every point needs exactly an x and a y; one bad row refuses the call before the
    // interpolation is built.
    if (p.size() != 2) return false;
    nodes.push_back(p[0]);
    values.push_back(p[1]);
  }
  // The points are split into parallel arrays because the constructor takes separate node and
  // value pointers. Both vectors live until the handler returns, longer than `through`.
  SCLagrange through(static_cast<int32_t>(nodes.size()), nodes.data(), values.data());
  a.result_number(through.at(x));
  // Asked for after `at(x)`, so the estimate belongs to the value just printed.
  a.out_number("err", through.error_estimate());
  return true;
}

bool derivative(GeoArgs& a) {
  ProbeFunctions f;
  BcdWork x;
  int32_t order = 1;
  if (!function_arg(a, f) || !a.number(x)) return false;
  // The order is optional and stays 1 when left out. The first `end()` asks whether another
  // argument exists, and the second refuses anything after it: `fn:NAME 2` gives order 1, `fn:NAME
  // 2 3` gives order 3.
  if (!a.end() && !a.integer(order)) return false;
  if (!a.end()) return false;
  SCApproximateDerivative d(&f[0], order);
  a.result_number(d.at(x));
  evals(a);
  return true;
}

bool limit(GeoArgs& a) {
  ProbeFunctions f;
  BcdWork x;
  int32_t side;
  // `side` may be -1, 0 or 1 only; the test follows its parsing, so it never looks at an unset
  // value.
  if (!function_arg(a, f) || !a.number(x) || !a.integer(side) || side < -1 || side > 1 || !a.end()) return false;
  BcdWork value;
  int32_t status = 0;
  geo_fn_limit({&f[0], x, side}, &value, &status);
  // The status is the main result and the limit itself goes into `value=`, so the two can be
  // judged apart.
  a.result_int(status);
  a.out_number("value", value);
  evals(a);
  return true;
}

bool sample_min_max(GeoArgs& a) {
  ProbeFunctions f;
  GeoRange r;
  BcdWork step;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(step) || !a.end()) return false;
  const GeoRange out = geo_sample_min_max(&f[0], r, step);
  // The range is repacked as a pair so it can be printed like a point, low first.
  const BcdWork p[2] = {out.low, out.high};
  a.result_point(p);
  evals(a);
  return true;
}

bool domain_interval(GeoArgs& a) {
  ProbeFunctions f;
  GeoRange r;
  BcdWork tolerance;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(tolerance) || !a.end()) return false;
  const GeoRange out = geo_find_domain_interval(&f[0], r, tolerance);
  const BcdWork p[2] = {out.low, out.high};
  a.result_point(p);
  evals(a);
  return true;
}

bool root_search(GeoArgs& a) {
  ProbeFunctions f;
  GeoRange r;
  BcdWork xtol, ytol;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(xtol) || !a.number(ytol) || !a.end()) return false;
  BisectionRootFinder finder(&f[0], xtol, ytol, r);
  // `x` starts as undefined, so a search that does not set it prints an undefined `x=` instead of
  // a stray number.
  BcdWork x = geo_num_undefined();
  // The search has to run in this statement, before the next one prints the `x` it fills.
  a.result_int(geo_root_search(finder, &x));
  a.out_number("x", x);
  evals(a);
  return true;
}

bool min_search(GeoArgs& a) {
  ProbeFunctions f;
  GeoRange r;
  BcdWork xtol;
  int32_t s;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(xtol) || !a.integer(s) || !a.end()) return false;
  // The range comes before the last argument here, while BisectionRootFinder takes it last, after
  // both tolerances.
  GoldenSectionMinFinder finder(&f[0], xtol, r, s);
  // Both outputs start undefined for the same reason as in root_search.
  BcdWork x = geo_num_undefined(), fx = geo_num_undefined();
  a.result_int(geo_min_search(finder, &x, &fx));
  a.out_number("x", x);
  a.out_number("f", fx);
  evals(a);
  return true;
}

// The usage texts name the extra outputs in parentheses, and brackets mark an optional argument,
// as in derivative's `[ORDER]`.
GeoCallRegister r_fn_eval("fn_eval", fn_eval, "fn:NAME X (prints evals=)");
GeoCallRegister r_lagrange("lagrange", lagrange, "X,Y;X,Y;... X (prints err=)");
GeoCallRegister r_derivative("derivative", derivative, "fn:NAME X [ORDER] (prints evals=)");
GeoCallRegister r_limit("geo_fn_limit", limit, "fn:NAME X SIDE (prints value= evals=)");
GeoCallRegister r_scan("geo_sample_min_max", sample_min_max, "fn:NAME A,B STEP (prints evals=)");
GeoCallRegister r_domain("geo_find_domain_interval", domain_interval, "fn:NAME A,B TOLERANCE (prints evals=)");
GeoCallRegister r_root("root_search", root_search, "fn:NAME A,B XTOL YTOL (prints x= evals=)");
GeoCallRegister r_min("min_search", min_search, "fn:NAME A,B XTOL SIGN (prints x= f= evals=)");

}  // namespace
