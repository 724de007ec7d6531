// The term arithmetic under the surd operations: radical simplification,
// sums and products of single terms, and the sort, combination,
// normalisation and reciprocal of the pairs and quads they make.
// Every part of a term is an integer held as a BcdWork.
#pragma once
#include <cstdint>

#include "firmware/number/exact/exact_forms.h"

// The four terms of a product or sum of two pairs, before they are combined.
struct SurdQuad {
  SurdTerm term[4];
};

// c * sqrt(r) becomes c' * sqrt(r') with the square factors of r moved into
// c. A negative r gives error 3 (written into c); r = 0 makes c zero.
uint16_t num_exact_sqrt_simplify(BcdWork* coefficient, BcdWork* radicand);
// a = a + b for terms of the same radicand; 1 when a still fits, else 0.
int num_exact_term_add(SurdTerm* a, const SurdTerm* b);
// a = a * b simplified; 1 when a still fits, else 0.
int num_exact_term_mul(SurdTerm* a, const SurdTerm* b);
// Radicands ascending; a term only moves in front of a strictly larger one.
void num_exact_terms_sort(SurdQuad* q);
// 1 when the sum of the four terms has been brought into terms 0 and 1.
int num_exact_terms_combine(SurdQuad* q);
// Each term simplified and reduced, the smaller radicand first. An error is
// written into term 0's coefficient and returned.
uint16_t num_exact_terms_normalize(SurdPair* p);
// 1 / pair as a pair (through the conjugate); error 3 for a zero pair.
uint16_t num_exact_terms_reciprocal(SurdPair* p);
// The zero term 0 * sqrt(0) / 1.
void num_exact_term_zero(SurdTerm* t);
