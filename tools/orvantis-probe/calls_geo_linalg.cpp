// The linear-algebra kit as `orvantis-probe geo` calls. Vectors and matrices
// are 1-based in the solver; the calls take them as lists from the first
// used index (`-` for an empty list), outputs the caller never gets print
// as UNDEF.
#include <vector>

#include "firmware/geometry/numerics/linalg/geo_linalg.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/geo_calls.h"

namespace {

// Takes one point argument and reads its first coordinate as the low end and its second as the
// high end. The two are not compared, so a range typed as 5,2 reaches the solver with low 5 and
// high 2. On a failed read, out keeps its old contents.
bool range(GeoArgs& a, GeoRange& out) {
  BcdWork p[2];
  if (!a.point(p)) return false;
  out = {p[0], p[1]};
  return true;
}

void result_range(GeoArgs& a, const GeoRange& r) {
  const BcdWork p[2] = {r.low, r.high};
  a.result_point(p);
}

bool range_scale(GeoArgs& a) {
  BcdWork k;
  GeoRange r, out;
  if (!a.number(k) || !range(a, r) || !a.end()) return false;
  // The printed range is read through the pointer that the call returns, not from out directly, so
  // the output shows what a caller using the return value would see.
  result_range(a, *geo_range_scale(k, r, &out));
  return true;
}

bool range_intersect(GeoArgs& a) {
  GeoRange x, y, out;
  if (!range(a, x) || !range(a, y) || !a.end()) return false;
  // The output range sits between the two operands in this call, and x stays the first operand
  // typed.
  result_range(a, *geo_range_intersect(x, &out, y));
  return true;
}

bool range_usable(GeoArgs& a) {
  GeoRange r;
  if (!range(a, r) || !a.end()) return false;
  a.result_int(geo_range_usable(r));
  return true;
}

// Wants exactly three rows of three and three right-hand values. Any other shape returns false
// before the solver runs, so nothing is printed for it.
bool lin3_solve(GeoArgs& a) {
  std::vector<std::vector<BcdWork>> rows;
  std::vector<BcdWork> rhs;
  if (!a.matrix(rows) || !a.numbers(rhs) || !a.end() || rows.size() != 3 || rhs.size() != 3) return false;
  BcdWork m[9], b[3], x[3];
  for (int i = 0; i < 3; ++i) {
    if (rows[i].size() != 3) return false;
    // The solver takes the matrix as nine values in row order: row 1, column 2 (counted from 0)
    // lands in m[5].
    for (int j = 0; j < 3; ++j) m[3 * i + j] = rows[i][j];
    b[i] = rhs[i];
    // Entries the solver leaves alone stay undefined and so can be told from a computed zero.
    x[i] = geo_num_undefined();
  }
  // Starting from -1 shows whether the solver stored a flag at all.
  int32_t flag = -1;
  a.result_int(geo_lin3_solve(x, m, b, &flag));
  a.out_vector("x", x, 3);
  a.out_int("flag", flag);
  return true;
}

// A 1-based vector of up to 4 entries from a list (`-`: none).
bool vector_arg(GeoArgs& a, GeoLqVector v, size_t want, bool dash_allowed) {
  // Clears all five slots, so the unused slot 0 and the slots past the list hold zero instead of
  // leftover stack contents.
  for (int k = 0; k < 5; ++k) v[k] = geo_num_zero();
  // A dash stands for an empty list and is accepted only where no entries are wanted; for any
  // other size it fails the call.
  if (dash_allowed && a.next_is("-")) return a.skip() && want == 0;
  std::vector<BcdWork> list;
  if (!a.numbers(list) || list.size() != want) return false;
  // Shifts the list to 1-based: list[0] goes to v[1]. With five slots, want must not exceed 4,
  // which the callers in this file respect.
  for (size_t k = 0; k < list.size(); ++k) v[k + 1] = list[k];
  return true;
}

// Reads a rows by columns matrix into a zeroed 5 by 5 array, shifted by one in both directions, so
// list[0][2] ends up in m[1][3]. Both sizes must be at most 4. A dash passes only when rows is 0.
bool matrix_arg(GeoArgs& a, GeoLqMatrix m, size_t rows, size_t columns) {
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) m[i][j] = geo_num_zero();
  if (a.next_is("-")) return a.skip() && rows == 0;
  std::vector<std::vector<BcdWork>> list;
  if (!a.matrix(list) || list.size() != rows) return false;
  for (size_t i = 0; i < rows; ++i) {
    if (list[i].size() != columns) return false;
    for (size_t j = 0; j < columns; ++j) m[i + 1][j + 1] = list[i][j];
  }
  return true;
}

void print_solutions(GeoArgs& a, int count, const GeoLqVector s1, const GeoLqVector s2, int n, int32_t flag) {
  a.result_int(count);
  // Skips the unused slot 0 and prints entries 1 to n. Both vectors are printed whatever the count
  // is, so undefined entries show what the solver did not fill.
  a.out_vector("s1", s1 + 1, n);
  a.out_vector("s2", s2 + 1, n);
  a.out_int("flag", flag);
}

bool linquad_solve(GeoArgs& a) {
  int32_t n, m;
  // These bounds keep n - 1 - m from going negative before it is cast to an unsigned size, and
  // keep n within the five-slot vectors. With n = 4 and m = 1, two rows are expected; with m = n -
  // 1 there are none, and A and B are given as dashes.
  if (!a.integer(n) || !a.integer(m) || n < 2 || n > 4 || m < 0 || m > n - 1) return false;
  const size_t rows = static_cast<size_t>(n - 1 - m);
  GeoLqMatrix am;
  GeoLqVector b, v, s1, s2;
  if (!matrix_arg(a, am, rows, static_cast<size_t>(n)) || !vector_arg(a, b, rows, true)) return false;
  std::vector<std::vector<BcdWork>> hl;
  if (!a.matrix(hl) || hl.size() != static_cast<size_t>(n + 1)) return false;
  GeoLqQuadric h;
  for (auto& row : h)
    for (auto& x : row) x = geo_num_zero();
  // H is square with n + 1 rows, one more than the vectors have entries. For n = 4 the shifted
  // indices run from 1 to 5, so this type has to reach further than a five-slot vector.
  for (int i = 0; i <= n; ++i) {
    if (hl[i].size() != static_cast<size_t>(n + 1)) return false;
    for (int j = 0; j <= n; ++j) h[i + 1][j + 1] = hl[i][j];
  }
  if (!vector_arg(a, v, static_cast<size_t>(n), false) || !a.end()) return false;
  for (int k = 0; k < 5; ++k) s1[k] = s2[k] = geo_num_undefined();
  int32_t flag = -1;
  // The outputs are scattered among the inputs: s1 and the flag come first, s2 stands between b
  // and h.
  const int count = geo_linquad_solve(s1, &flag, n, am, b, s2, h, m, v);
  print_solutions(a, count, s1, s2, n, flag);
  return true;
}

// One handler body serves both solvers with this signature; F is fixed at compile time. The shape
// is fixed too: two equations in three unknowns, a three-entry vector and one number.
template <int (*F)(GeoLqVector, GeoLqVector, GeoLqMatrix, GeoLqVector, int32_t*, GeoLqVector, const BcdWork&)>
bool linquad_quadric(GeoArgs& a) {
  GeoLqMatrix am;
  GeoLqVector b, c, s1, s2;
  BcdWork r;
  if (!matrix_arg(a, am, 2, 3) || !vector_arg(a, b, 2, false) || !vector_arg(a, c, 3, false) || !a.number(r) ||
      !a.end())
    return false;
  for (int k = 0; k < 5; ++k) s1[k] = s2[k] = geo_num_undefined();
  int32_t flag = -1;
  // Here b comes before s1, unlike in geo_linquad_solve. All four vectors have the same type, so
  // the compiler would not notice a swap.
  const int count = F(b, s1, am, s2, &flag, c, r);
  print_solutions(a, count, s1, s2, 3, flag);
  return true;
}

bool quadratic_roots(GeoArgs& a) {
  BcdWork qa, qb, qc;
  if (!a.number(qa) || !a.number(qb) || !a.number(qc) || !a.end()) return false;
  // Both roots start undefined, so a root that the call does not store is not mistaken for a
  // value.
  BcdWork r1 = geo_num_undefined(), r2 = geo_num_undefined();
  a.result_int(geo_quadratic_roots(&r1, &r2, qa, qb, qc));
  a.out_number("r1", r1);
  a.out_number("r2", r2);
  return true;
}

// These objects are constructed during static initialization, which ties each call name to its
// handler and argument synopsis. Nothing else in the file refers to the handlers, so a new one
// needs its own entry here.
GeoCallRegister r_scale("geo_range_scale", range_scale, "K LOW,HIGH");
GeoCallRegister r_intersect("geo_range_intersect", range_intersect, "LOW,HIGH LOW,HIGH");
GeoCallRegister r_usable("geo_range_usable", range_usable, "LOW,HIGH");
GeoCallRegister r_lin3("geo_lin3_solve", lin3_solve, "ROW;ROW;ROW RHS (prints x= flag=)");
GeoCallRegister r_linquad("geo_linquad_solve", linquad_solve, "N M A-ROWS|- B|- H-ROWS V (prints s1= s2= flag=)");
GeoCallRegister r_circle("geo_linquad_circle", linquad_quadric<geo_linquad_circle>,
                         "ROW;ROW B1,B2 C1,C2,C3 R (prints s1= s2= flag=)");
GeoCallRegister r_cone("geo_linquad_cone", linquad_quadric<geo_linquad_cone>,
                       "ROW;ROW B1,B2 C1,C2,C3 R (prints s1= s2= flag=)");
GeoCallRegister r_quadratic("geo_quadratic_roots", quadratic_roots, "A B C (prints r1= r2=)");

}  // namespace
