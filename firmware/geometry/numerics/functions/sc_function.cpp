// The function interface, the interpolating base, the chord slope and the
// numerical derivative.
#include <cstring>

#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/number/geo_number.h"

// The default hands the argument on unchanged and ignores the last parameter.
BcdWork* SCFunction::pass_argument(BcdWork* result, const BcdWork& x, int32_t) {
  *result = x;
  return result;
}

// Without an override the function is the identity, f(x) = x.
BcdWork* SCFunction::evaluate(BcdWork* result, const BcdWork& x) {
  *result = x;
  return result;
}

namespace {
// A zero-filled copy of n numbers from the Geometry allocator, or null.
BcdWork* copy_numbers(int32_t n, const BcdWork* from) {
  // The caller owns the copy and must give it back with geo_heap_free.
  auto* to = static_cast<BcdWork*>(geo_heap_alloc(sizeof(BcdWork) * static_cast<size_t>(n)));
  if (!to) return nullptr;
  std::memset(to, 0, sizeof(BcdWork) * static_cast<size_t>(n));
  std::memcpy(to, from, sizeof(BcdWork) * static_cast<size_t>(n));
  return to;
}
}  // namespace

SCInterpolatingFunction::SCInterpolatingFunction(int32_t n, const BcdWork* nodes, const BcdWork* values) {
  if (n <= 0) return;
  nodes_ = copy_numbers(n, nodes);
  // The second copy is tried only after the first succeeds, so values_ is null whenever this step
  // fails.
  values_ = nodes_ ? copy_numbers(n, values) : nullptr;
  if (!nodes_ || !values_) {
    geo_heap_free(nodes_);
    // Cleared so that the destructor does not free the same block again.
    nodes_ = nullptr;
    failed_ = true;
    return;
  }
  // Set last, so a count is recorded only when both arrays exist.
  n_ = n;
}

SCInterpolatingFunction::~SCInterpolatingFunction() {
  geo_heap_free(nodes_);
  geo_heap_free(values_);
}

SCChordGradient::SCChordGradient(SCFunction* function, const BcdWork& x0) : function_(function), x0_(x0) {
  // f(x0) is taken once here and reused for each slope. The function is not owned and must outlive
  // this object.
  function_->evaluate(&f0_, x0_);
}

BcdWork* SCChordGradient::evaluate(BcdWork* result, const BcdWork& x) {
  BcdWork fx;
  // For f(x) = x * x and x0 3, an argument of 4 gives (16 - 9) / 1 = 7. At x0 itself the quotient
  // is 0 / 0, which is why the derivatives take a limit instead.
  function_->evaluate(&fx, x);
  *result = geo_num_div(geo_num_sub(fx, f0_), geo_num_sub(x, x0_));
  return result;
}

// The clone shares the function pointer and evaluates f(x0) afresh.
SCFunction* SCChordGradient::clone() const { return new (std::nothrow) SCChordGradient(function_, x0_); }

// An order below 1 would recurse without end; it counts as 1.
SCApproximateDerivative::SCApproximateDerivative(SCFunction* function, int32_t order)
    : function_(function), order_(order < 1 ? 1 : order) {}

BcdWork* SCApproximateDerivative::evaluate(BcdWork* result, const BcdWork& x) {
  return order_ == 1 ? first_derivative(result, x) : higher_derivative(result, x);
}

BcdWork* SCApproximateDerivative::first_derivative(BcdWork* result, const BcdWork& x) {
  // The derivative is the limit of the chord slope as its argument nears x; the chord lives only
  // for this call.
  SCChordGradient chord(function_, x);
  int32_t status;
  geo_fn_limit({&chord, x, 0}, result, &status);
  return result;
}

BcdWork* SCApproximateDerivative::higher_derivative(BcdWork* result, const BcdWork& x) {
  // Order 3 takes the chord of order 2, which takes that of order 1. Each slope needs limits of
  // the lower order, so the work multiplies with each order.
  SCApproximateDerivative lower(function_, order_ - 1);
  SCChordGradient chord(&lower, x);
  int32_t status;
  geo_fn_limit({&chord, x, 0}, result, &status);
  return result;
}

SCFunction* SCApproximateDerivative::clone() const {
  // Only the pointer is copied, so the function must outlive the clone too.
  return new (std::nothrow) SCApproximateDerivative(function_, order_);
}
