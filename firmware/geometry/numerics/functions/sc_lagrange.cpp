// Interpolation by Neville's scheme, started at the node nearest to x.
#include "firmware/geometry/numerics/functions/sc_function.h"
#include "firmware/geometry/numerics/number/geo_number.h"

SCLagrange::SCLagrange(int32_t n, const BcdWork* nodes, const BcdWork* values)
    : SCInterpolatingFunction(n, nodes, values), error_(geo_num_zero()) {}

SCFunction* SCLagrange::clone() const {
  // A copy that could not get its arrays is deleted here, so the caller receives either null or a
  // function that holds its points.
  if (failed_) return nullptr;
  auto* copy = new (std::nothrow) SCLagrange(n_, nodes_, values_);
  if (copy && !copy->holds_points()) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// Needs at least one node, since nodes_[0] is read before the loop; evaluate turns away an empty
// table first. The strict comparison keeps the lower index when two nodes are equally near.
int32_t SCLagrange::nearest_node(const BcdWork& x) const {
  int32_t nearest = 0;
  BcdWork best = geo_num_abs(geo_num_sub(x, nodes_[0]));
  for (int32_t i = 1; i < n_; ++i) {
    const BcdWork d = geo_num_abs(geo_num_sub(x, nodes_[i]));
    if (geo_num_less(d, best)) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

void SCLagrange::start_tableau(BcdWork* c, BcdWork* d, int32_t n) {
  for (int32_t i = 0; i < n; ++i) c[i] = d[i] = values_[i];
}

// Works in place: c[i + 1] must still hold the previous column when entry i is computed, so i has
// to run upwards. The divisor ho - hp equals nodes_[i] - nodes_[i + m], so the nodes must differ
// from each other.
void SCLagrange::tableau_step(BcdWork* c, BcdWork* d, const BcdWork& x, int32_t i, int32_t m) {
  const BcdWork ho = geo_num_sub(nodes_[i], x);
  const BcdWork hp = geo_num_sub(nodes_[i + m], x);
  const BcdWork w = geo_num_sub(c[i + 1], d[i]);
  const BcdWork den = geo_num_div(w, geo_num_sub(ho, hp));
  d[i] = geo_num_mul(hp, den);
  c[i] = geo_num_mul(ho, den);
}

BcdWork* SCLagrange::evaluate(BcdWork* result, const BcdWork& x) {
  if (failed_ || n_ == 0) {
    *result = geo_num_undefined();
    error_ = geo_num_undefined();
    return result;
  }
  // The two columns of the tableau: a fixed buffer covers the limits (at
  // most six points); longer tables take theirs from the allocator.
  constexpr int32_t kFixed = 8;
  BcdWork fixed[2 * kFixed];
  BcdWork* work = fixed;
  if (n_ > kFixed) {
    work = static_cast<BcdWork*>(geo_heap_alloc(sizeof(BcdWork) * 2 * static_cast<size_t>(n_)));
    if (!work) {
      *result = geo_num_undefined();
      error_ = geo_num_undefined();
      return result;
    }
  }
  BcdWork* c = work;
  BcdWork* d = work + n_;
  for (int32_t i = 0; i < 2 * n_; ++i) work[i] = geo_num_zero();
  const int32_t nearest = nearest_node(x);
  start_tableau(c, d, n_);
  BcdWork y = values_[nearest];
  int32_t k = nearest - 1;
  for (int32_t m = 1; m < n_; ++m) {
    for (int32_t i = 0; i < n_ - m; ++i) tableau_step(c, d, x, i, m);
    // Before step m, y interpolates the m nodes from k + 1 on; c[k + 1] adds the next node above,
    // d[k] the next below. With three nodes and nearest 1, step 1 takes d[0] and step 2 takes
    // c[0]. At k = -1 the test holds for every m below n_, so d[-1] is never read.
    if (2 * (k + 1) < n_ - m) {
      error_ = c[k + 1];
    } else {
      error_ = d[k];
      --k;
    }
    y = geo_num_add(y, error_);
  }
  if (work != fixed) geo_heap_free(work);
  *result = y;
  return result;
}
