#pragma once
// A function typed by the user: a calculator token string evaluated as a
// graph expression of X. Every evaluation leaves its argument in X and a
// value that is not an error in Y, as the calculator's graph functions do.
// An expression that fails gives an error value, never a message box.
#include <cstdint>

#include "firmware/geometry/numerics/functions/sc_function.h"

constexpr int32_t kCasExpressionSize = 256;

class CASExpressionFunction : public SCFunction {
 public:
  // The text up to its terminator, cut to 255 bytes (never inside a
  // two-byte character); the rest of the 256 bytes is zero.
  explicit CASExpressionFunction(const char* text);
  BcdWork* evaluate(BcdWork* result, const BcdWork& x) override;
  // A copy of all 256 bytes, also behind the terminator.
  SCFunction* clone() const override;

  char expression[kCasExpressionSize];
};
