// The hypergeometric probabilities, sums and inverse on 23 digits: a term
// by logarithms of Gamma, its neighbours by their ratio, every sum walked
// outwards from the mode and rounded once. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// A population of N holding M successes, n drawn; 0 <= n, M <= N.
struct HypergeoPopulation {
  int32_t n, M, N;
  int32_t lowest() const { return n - (N - M) > 0 ? n - (N - M) : 0; }
  int32_t top() const { return n < M ? n : M; }
  // floor((n + 1)(M + 1)/(N + 2)): the terms rise up to it and fall beyond
  int32_t mode() const {
    const int64_t m = (static_cast<int64_t>(n) + 1) * (static_cast<int64_t>(M) + 1) / (static_cast<int64_t>(N) + 2);
    return m < lowest() ? lowest() : m > top() ? top() : static_cast<int32_t>(m);
  }
};

// P(X = k), 0 outside the support.
BcdExt hypergeo_term_fine(const HypergeoPopulation& p, int32_t k);
// P(lo <= X <= hi). 0, or 1 for the break key (polled every term).
uint16_t hypergeo_sum_fine(const HypergeoPopulation& p, int32_t lo, int32_t hi, BcdExt* out);
// The smallest x with P(X <= x) >= area for 0 < area < 1: up from the
// bottom of the support while area <= 1/2, else down from its top while
// P(X > x - 1) stays within 1 - area, each sum rounded to the working form
// for the comparison. 0, or 1 for the break key.
uint16_t hypergeo_inverse_fine(const HypergeoPopulation& p, const BcdExt& area, int32_t* out);
