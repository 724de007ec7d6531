#pragma once
// Functions of one geometry number as the Geometry graphs and finders see
// them, and the function objects built on that interface: interpolation
// through given points, the chord slope from a fixed point and the
// numerical derivative, with the numerical limit they rest on.
// Function objects never own the functions they wrap. Clones come from the
// Geometry allocator and belong to the caller (null when it is out of room).
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"
#include "firmware/number/kernel/bcd_records.h"

class SCFunction : public GeoHeapObject {
 public:
  // Writes x to the result; the third argument is not used.
  virtual BcdWork* pass_argument(BcdWork* result, const BcdWork& x, int32_t extra);
  // Writes f(x) to the result and returns it; the identity here.
  virtual BcdWork* evaluate(BcdWork* result, const BcdWork& x);
  virtual ~SCFunction() = default;
  // A new object computing the same function; none here.
  virtual SCFunction* clone() const { return nullptr; }

  // f(x) as a value.
  BcdWork at(const BcdWork& x) {
    BcdWork r;
    return *evaluate(&r, x);
  }
};

// Nodes and values copied into arrays of its own.
class SCInterpolatingFunction : public SCFunction {
 public:
  SCInterpolatingFunction(int32_t n, const BcdWork* nodes, const BcdWork* values);
  ~SCInterpolatingFunction() override;
  SCInterpolatingFunction(const SCInterpolatingFunction&) = delete;
  SCInterpolatingFunction& operator=(const SCInterpolatingFunction&) = delete;
  // False when the arrays could not be allocated (the function is then
  // undefined everywhere).
  bool holds_points() const { return !failed_; }

 protected:
  BcdWork* nodes_ = nullptr;
  BcdWork* values_ = nullptr;
  int32_t n_ = 0;
  bool failed_ = false;
};

// Neville's scheme from the nearest node; every evaluation also leaves the
// last correction as an error estimate.
class SCLagrange : public SCInterpolatingFunction {
 public:
  SCLagrange(int32_t n, const BcdWork* nodes, const BcdWork* values);
  BcdWork* evaluate(BcdWork* result, const BcdWork& x) override;
  SCFunction* clone() const override;
  virtual void start_tableau(BcdWork* c, BcdWork* d, int32_t n);
  virtual void tableau_step(BcdWork* c, BcdWork* d, const BcdWork& x, int32_t i, int32_t m);
  int32_t nearest_node(const BcdWork& x) const;
  const BcdWork& error_estimate() const { return error_; }

 private:
  BcdWork error_;
};

// (f(x) - f(x0)) / (x - x0), f(x0) evaluated once when built.
class SCChordGradient : public SCFunction {
 public:
  SCChordGradient(SCFunction* function, const BcdWork& x0);
  BcdWork* evaluate(BcdWork* result, const BcdWork& x) override;
  SCFunction* clone() const override;

 private:
  SCFunction* function_;
  BcdWork x0_;
  BcdWork f0_;
};

// The derivative of the given order (at least 1) through limits of chord
// slopes; undefined where no limit is found.
class SCApproximateDerivative : public SCFunction {
 public:
  SCApproximateDerivative(SCFunction* function, int32_t order);
  BcdWork* evaluate(BcdWork* result, const BcdWork& x) override;
  SCFunction* clone() const override;

 private:
  BcdWork* first_derivative(BcdWork* result, const BcdWork& x);
  BcdWork* higher_derivative(BcdWork* result, const BcdWork& x);
  SCFunction* function_;
  int32_t order_;
};

// The limit of a function at a point: side 0 both sides, -1 from the left,
// +1 from the right.
struct GeoLimitRequest {
  SCFunction* function;
  BcdWork x;
  int32_t side;
};
// Status 2 when a limit was found, 1 when not (the value is then undefined
// or of no use).
constexpr int32_t kGeoLimitFound = 2;
constexpr int32_t kGeoLimitNone = 1;
void geo_fn_limit(const GeoLimitRequest& request, BcdWork* value, int32_t* status);
void geo_fn_side_limit(const GeoLimitRequest& request, int32_t side, BcdWork* value, int32_t* status);
