#pragma once
// The test functions of `orvantis-probe geo`: `fn:NAME` names one built on
// the geometry number operations (x, sq, cube, sq_m2, sq_p1, sq_m1, neg_sq,
// x_m03, lin, abs, recip, neg_recip, sqrt, none), `fn:expr:"TEXT"` a
// function typed as program text (evaluated as a graph expression of X).
// Every evaluation counts in probe_function_evaluations.
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/geometry/numerics/functions/cas_expression_function.h"
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "tools/orvantis-probe/geo_calls.h"

using ProbeBody = BcdWork (*)(const BcdWork&);

class ProbeFunction : public SCFunction {
 public:
  explicit ProbeFunction(ProbeBody body) : body_(body), typed_(nullptr) {}
  explicit ProbeFunction(const char* tokens) : body_(nullptr), typed_(tokens) {}
  BcdWork* evaluate(BcdWork* result, const BcdWork& x) override;
  SCFunction* clone() const override { return new (std::nothrow) ProbeFunction(*this); }

 private:
  ProbeBody body_;
  CASExpressionFunction typed_;
};

extern int64_t probe_function_evaluations;

// Takes `fn:NAME` or `fn:expr:"TEXT"` into the holder; the count starts
// again. False when the word names no function.
bool probe_function_arg(GeoArgs& a, std::vector<ProbeFunction>& holder);
// The same from a word already taken.
bool probe_function_word(const std::string& word, std::vector<ProbeFunction>& holder);
// Program text in double quotes as terminated tokens; false when it is not
// quoted or does not read.
bool probe_quoted_tokens(const std::string& text, std::vector<uint8_t>& tokens);
