#pragma once
// The small linear-algebra kit of the Geometry code, on geometry numbers:
// ranges of graph axes, a 3 x 3 solver, the linear-plus-quadric solver
// behind every line-conic intersection, conic tangent and tangent circle,
// and the real roots of a quadratic. Plain procedures over the caller's
// fixed arrays: nothing allocates, nothing keeps state, and every step is
// one number operation in a fixed order, which fixes the rounding.
#include <cstdint>

#include "firmware/geometry/model/objects/geo_params3.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"
#include "firmware/number/kernel/bcd_records.h"

// ---- ranges ----------------------------------------------------------------------
struct GeoRange {
  BcdWork low;
  BcdWork high;
};
// (mid - h, mid + h), mid the range's midpoint and h = k x half its width.
GeoRange* geo_range_scale(const BcdWork& k, const GeoRange& range, GeoRange* out);
// The overlap of a and b; an empty overlap collapses onto its low end.
GeoRange* geo_range_intersect(const GeoRange& a, GeoRange* out, const GeoRange& b);
// Both ends finite and below 10000000 in magnitude, and high - low >= 1E-10.
int geo_range_usable(const GeoRange& range);

// ---- 3 x 3 systems -----------------------------------------------------------------
// Gaussian elimination with partial pivoting over the rows of `a` (row by
// row) and `b`, both used as work space. 0 solved into x; 1 singular (flag 1,
// x untouched): a pivot of column 0 or 1 below 1E-30, or a vanishing last
// pivot whose equation would need 0 = b with |b| >= 1E-10.
int geo_lin3_solve(BcdWork x[3], BcdWork a[9], BcdWork b[3], int32_t* flag);
// The same elimination on two unknowns: a row by row, b the right-hand
// sides (neither changed). 1 with the solution (x, y) in *out; 0 for a
// singular system, *out untouched.
int32_t geo_solve_2x2(const BcdWork a[4], const BcdWork b[2], GeoPoint* out);

// ---- linear equations and one quadric ------------------------------------------------
// Arrays are indexed from 1 (index 0 unused): n unknowns (2..4), m of them
// held at their values v (0 <= m <= n - 2, or n - 1 without equations),
// the n - 1 - m equations sum A[i][j] x[j] = b[i], and the quadric
// [x; 1]^T H [x; 1] = 0 with H symmetric over 1..n+1.
using GeoLqVector = BcdWork[5];
using GeoLqMatrix = BcdWork[5][5];
using GeoLqQuadric = BcdWork[6][6];
// The number of solutions (0, 1 or 2) into s1 and s2 in the caller's order
// of unknowns; 0 with flag 1 when the equations are singular: a pivot
// within 1E-10 of the largest number of the equations. A, b, H and v
// are used as work space (v is permuted with the unknowns).
int geo_linquad_solve(GeoLqVector s1, int32_t* flag, int n, GeoLqMatrix a, GeoLqVector b, GeoLqVector s2,
                      GeoLqQuadric h, int m, GeoLqVector v);
// Three unknowns (x, y, z), two equations, the quadric (x - c1)^2 + (y - c2)^2
// - r^2 (z free; c[3] becomes 0).
int geo_linquad_circle(GeoLqVector b, GeoLqVector s1, GeoLqMatrix a, GeoLqVector s2, int32_t* flag, GeoLqVector c,
                       const BcdWork& r);
// The same with (x - c1)^2 + (y - c2)^2 - (z - c3)^2 - r^2.
int geo_linquad_cone(GeoLqVector b, GeoLqVector s1, GeoLqMatrix a, GeoLqVector s2, int32_t* flag, GeoLqVector c,
                     const BcdWork& r);

// The real roots of a t^2 + b t + c = 0: the count 0, 1 (r1; a nearly
// linear equation gives r1 = r2) or 2. Roots not reported stay as they
// were. A coefficient is zero within 1E-10 of the size of the numbers it
// was summed from, the discriminant within 1E-10 of its terms' (and of
// what the coefficients' rounding carries into them): one root for a
// tangent at any size.
struct GeoQuadraticSizes {
  BcdWork a, b, c;
};
int geo_quadratic_roots_sized(BcdWork* r1, BcdWork* r2, const BcdWork& a, const BcdWork& b, const BcdWork& c,
                              const GeoQuadraticSizes& sizes);
// Coefficients given as numbers: a (b, c when a is zero) zero within 1E-10,
// the discriminant against its own terms.
int geo_quadratic_roots(BcdWork* r1, BcdWork* r2, const BcdWork& a, const BcdWork& b, const BcdWork& c);

// The three numbers of a parameter block, without its kind word.
void geo_params3_numbers(BcdWork out[3], const GeoParams3& params);
