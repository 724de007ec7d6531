// The function evaluators, searches and finders as `orvantis-probe geo`
// calls, over test functions `fn:NAME` built on the geometry number
// operations. Every call that takes one prints `evals=N`, the evaluations
// it made.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/geometry/numerics/finders/geo_finders.h"
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/numerics/search/geo_search.h"
#include "tools/orvantis-probe/geo_calls.h"

namespace {

BcdWork n(const char* text) {
  BcdWork x;
  geo_parse_number(text, x);
  return x;
}

using Body = BcdWork (*)(const BcdWork&);

struct Named {
  const char* name;
  Body body;
};

BcdWork sq(const BcdWork& x) { return geo_num_mul(x, x); }
const Named kFunctions[] = {
    {"x", [](const BcdWork& x) { return x; }},
    {"sq", sq},
    {"cube", [](const BcdWork& x) { return geo_num_mul(sq(x), x); }},
    {"sq_m2", [](const BcdWork& x) { return geo_num_sub(sq(x), n("2")); }},
    {"sq_p1", [](const BcdWork& x) { return geo_num_add(sq(x), n("1")); }},
    {"sq_m1", [](const BcdWork& x) { return geo_num_sub(sq(x), n("1")); }},
    {"neg_sq", [](const BcdWork& x) { return geo_num_neg(sq(x)); }},
    {"x_m03", [](const BcdWork& x) { return geo_num_sub(x, n("0.3")); }},
    {"lin", [](const BcdWork& x) { return geo_num_add(geo_num_mul(n("3"), x), n("1")); }},
    {"abs", [](const BcdWork& x) { return geo_num_abs(x); }},
    {"recip", [](const BcdWork& x) { return geo_num_div(n("1"), x); }},
    {"neg_recip", [](const BcdWork& x) { return geo_num_neg(geo_num_div(n("1"), x)); }},
    {"sqrt", [](const BcdWork& x) { return geo_num_sqrt(x); }},
    {"none", [](const BcdWork&) { return geo_num_undefined(); }},
};

// One test function; every evaluation counts.
class ProbeFunction : public SCFunction {
 public:
  explicit ProbeFunction(Body body) : body_(body) {}
  BcdWork* evaluate(BcdWork* result, const BcdWork& x) override {
    ++evaluations;
    *result = body_(x);
    return result;
  }
  static inline int64_t evaluations = 0;

 private:
  Body body_;
};

// `fn:NAME`; the counter starts again with each call that reads one.
bool function_arg(GeoArgs& a, std::vector<ProbeFunction>& holder) {
  std::string word;
  if (!a.word(word) || word.rfind("fn:", 0) != 0) return false;
  for (const auto& f : kFunctions)
    if (word.substr(3) == f.name) {
      holder.emplace_back(f.body);
      ProbeFunction::evaluations = 0;
      return true;
    }
  return false;
}

bool range_arg(GeoArgs& a, GeoRange& r) {
  BcdWork p[2];
  if (!a.point(p)) return false;
  r = {p[0], p[1]};
  return true;
}

void evals(GeoArgs& a) { a.out_int("evals", ProbeFunction::evaluations); }

bool fn_eval(GeoArgs& a) {
  std::vector<ProbeFunction> f;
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
    if (p.size() != 2) return false;
    nodes.push_back(p[0]);
    values.push_back(p[1]);
  }
  SCLagrange through(static_cast<int32_t>(nodes.size()), nodes.data(), values.data());
  a.result_number(through.at(x));
  a.out_number("err", through.error_estimate());
  return true;
}

bool derivative(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  BcdWork x;
  int32_t order = 1;
  if (!function_arg(a, f) || !a.number(x)) return false;
  if (!a.end() && !a.integer(order)) return false;
  if (!a.end()) return false;
  SCApproximateDerivative d(&f[0], order);
  a.result_number(d.at(x));
  evals(a);
  return true;
}

bool limit(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  BcdWork x;
  int32_t side;
  if (!function_arg(a, f) || !a.number(x) || !a.integer(side) || side < -1 || side > 1 || !a.end()) return false;
  BcdWork value;
  int32_t status = 0;
  geo_fn_limit({&f[0], x, side}, &value, &status);
  a.result_int(status);
  a.out_number("value", value);
  evals(a);
  return true;
}

bool sample_min_max(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  GeoRange r;
  BcdWork step;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(step) || !a.end()) return false;
  const GeoRange out = geo_sample_min_max(&f[0], r, step);
  const BcdWork p[2] = {out.low, out.high};
  a.result_point(p);
  evals(a);
  return true;
}

bool domain_interval(GeoArgs& a) {
  std::vector<ProbeFunction> f;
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
  std::vector<ProbeFunction> f;
  GeoRange r;
  BcdWork xtol, ytol;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(xtol) || !a.number(ytol) || !a.end()) return false;
  BisectionRootFinder finder(&f[0], xtol, ytol, r);
  BcdWork x = geo_num_undefined();
  a.result_int(geo_root_search(finder, &x));
  a.out_number("x", x);
  evals(a);
  return true;
}

bool min_search(GeoArgs& a) {
  std::vector<ProbeFunction> f;
  GeoRange r;
  BcdWork xtol;
  int32_t s;
  if (!function_arg(a, f) || !range_arg(a, r) || !a.number(xtol) || !a.integer(s) || !a.end()) return false;
  GoldenSectionMinFinder finder(&f[0], xtol, r, s);
  BcdWork x = geo_num_undefined(), fx = geo_num_undefined();
  a.result_int(geo_min_search(finder, &x, &fx));
  a.out_number("x", x);
  a.out_number("f", fx);
  evals(a);
  return true;
}

GeoCallRegister r_fn_eval("fn_eval", fn_eval, "fn:NAME X (prints evals=)");
GeoCallRegister r_lagrange("lagrange", lagrange, "X,Y;X,Y;... X (prints err=)");
GeoCallRegister r_derivative("derivative", derivative, "fn:NAME X [ORDER] (prints evals=)");
GeoCallRegister r_limit("geo_fn_limit", limit, "fn:NAME X SIDE (prints value= evals=)");
GeoCallRegister r_scan("geo_sample_min_max", sample_min_max, "fn:NAME A,B STEP (prints evals=)");
GeoCallRegister r_domain("geo_find_domain_interval", domain_interval, "fn:NAME A,B TOLERANCE (prints evals=)");
GeoCallRegister r_root("root_search", root_search, "fn:NAME A,B XTOL YTOL (prints x= evals=)");
GeoCallRegister r_min("min_search", min_search, "fn:NAME A,B XTOL SIGN (prints x= f= evals=)");

}  // namespace
