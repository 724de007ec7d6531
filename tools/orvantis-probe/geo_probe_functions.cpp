/*
 * Turns the words `fn:NAME` and `fn:expr:"TEXT"` into function objects for the geo calls to
 * evaluate. A word is either looked up in a table of bodies or, after `expr:`, tokenized as
 * program text, and the new object is appended to the caller's holder. Evaluation later picks the
 * body or the typed expression, and a global counter records it.
 */
#include "tools/orvantis-probe/geo_probe_functions.h"

#include <string>

#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {

// The parse result is not looked at, so the text must be a number geo_parse_number can read.
BcdWork n(const char* text) {
  BcdWork x;
  geo_parse_number(text, x);
  return x;
}

struct Named {
  const char* name;
  ProbeBody body;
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

}  // namespace

int64_t probe_function_evaluations = 0;

// A null body marks a typed function; the count goes up first, so both kinds are counted.
BcdWork* ProbeFunction::evaluate(BcdWork* result, const BcdWork& x) {
  ++probe_function_evaluations;
  if (!body_) return typed_.evaluate(result, x);
  *result = body_(x);
  return result;
}

bool probe_quoted_tokens(const std::string& text, std::vector<uint8_t>& tokens) {
  // The length test comes first because a lone quote is both front and back.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"' ||
      !expr_line_tokens(text.substr(1, text.size() - 2), false, &tokens))
    return false;
  // The typed function gets only a pointer, so a zero has to mark the end.
  tokens.push_back(0);
  return true;
}

bool probe_function_arg(GeoArgs& a, std::vector<ProbeFunction>& holder) {
  std::string word;
  return a.word(word) && probe_function_word(word, holder);
}

bool probe_function_word(const std::string& word, std::vector<ProbeFunction>& holder) {
  if (word.rfind("fn:", 0) != 0) return false;
  const std::string name = word.substr(3);
  // Reset before the name is resolved, so an unknown name clears the count too.
  probe_function_evaluations = 0;
  if (name.rfind("expr:", 0) == 0) {
    std::vector<uint8_t> tokens;
    if (!probe_quoted_tokens(name.substr(5), tokens)) return false;
    holder.emplace_back(reinterpret_cast<const char*>(tokens.data()));
    return true;
  }
  for (const auto& f : kFunctions)
    if (name == f.name) {
      holder.emplace_back(f.body);
      return true;
    }
  return false;
}
