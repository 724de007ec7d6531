#pragma once
// The evaluators that steer the bisections and golden-section searches:
// each step they judge the state, answer whether to go on, and if so which
// part to keep. A width is below a tolerance when the comparison reports
// it smaller; the golden-section family looks for the largest s x f.
#include <cstdint>

#include "firmware/geometry/numerics/search/geo_search.h"

class RootEvaluator : public BisectionEvaluator {
 public:
  RootEvaluator(const BcdWork& x_tolerance, const BcdWork& y_tolerance) : x_tol_(x_tolerance), y_tol_(y_tolerance) {}
  int32_t decide(GeoBisection& state, int32_t& side) override;

 private:
  BcdWork x_tol_, y_tol_;
};

// The boundary between where f is defined (finite or infinite) and where not.
class DomainBoundaryEvaluator : public BisectionEvaluator {
 public:
  explicit DomainBoundaryEvaluator(const BcdWork& tolerance) : tol_(tolerance) {}
  int32_t decide(GeoBisection& state, int32_t& side) override;

 private:
  BcdWork tol_;
};

// The same where a point counts as defined when f and the second function are.
class GeometricDomainBoundaryEvaluator : public BisectionEvaluator {
 public:
  explicit GeometricDomainBoundaryEvaluator(const BcdWork& tolerance) : tol_(tolerance) {}
  int32_t decide(GeoBisection& state, int32_t& side) override;

 private:
  BcdWork tol_;
};

// A jump of f across a pole, rising in the direction of s.
class TwoSidedAsymptoteEvaluator : public BisectionEvaluator {
 public:
  TwoSidedAsymptoteEvaluator(const BcdWork& jump, const BcdWork& tolerance, int32_t s)
      : last_jump_(jump), tol_(tolerance), s_(s) {}
  int32_t decide(GeoBisection& state, int32_t& side) override;
  const BcdWork& last_jump() const { return last_jump_; }

 private:
  BcdWork last_jump_, tol_;
  int32_t s_;
};

class OptimumEvaluator : public GoldenSectionEvaluator {
 public:
  OptimumEvaluator(const BcdWork& x_tolerance, int32_t s) : x_tol_(x_tolerance), s_(s) {}
  int32_t decide(GeoGoldenSection& state, int32_t& side) override;

 private:
  BcdWork x_tol_;
  int32_t s_;
};

// Whether s x f comes up to zero (within 1E-10) inside the interval.
class SignChangeEvaluator : public GoldenSectionEvaluator {
 public:
  SignChangeEvaluator(const BcdWork& x_tolerance, int32_t s) : x_tol_(x_tolerance), s_(s) {}
  int32_t decide(GeoGoldenSection& state, int32_t& side) override;

 private:
  BcdWork x_tol_;
  int32_t s_;
};

// f running off to infinity at one side: the bend must keep growing.
class OneSidedAsymptoteEvaluator : public GoldenSectionEvaluator {
 public:
  OneSidedAsymptoteEvaluator(const BcdWork& tolerance, const BcdWork& curvature, int32_t s)
      : tol_(tolerance), last_curvature_(curvature), s_(s) {}
  int32_t decide(GeoGoldenSection& state, int32_t& side) override;
  const BcdWork& last_curvature() const { return last_curvature_; }

 private:
  BcdWork tol_, last_curvature_;
  int32_t s_;
};
