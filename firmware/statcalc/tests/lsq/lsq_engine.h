#pragma once
// The least-squares engine of the analysis of variance: a Householder QR
// factorisation of the design matrix kept in the work matrix "MAT_1"
// (matrix code 41, rows = observations, columns = model columns), applied to
// the dependent values in "STAT5". After column k is processed, rows k..last
// of column k hold the unit reflector v_k and rows above the diagonal the
// entries of R; "STAT6" holds the diagonal of R, "STAT7" the coefficients of
// a solve. Every element is read from and written to main memory; the
// engine keeps no table of its own. Every loop polls the break key (busy
// indicator). The matrix and the lists are the caller's, except "STAT8",
// the engine's scratch copy of the dependent values, which never outlives a
// call. Each returns 0 or an error code: 1 break, 4 a store failed, 77 no
// work matrix (or a negative count), 79 no column or more columns than rows,
// a read error's or an error value's own code.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

constexpr uint8_t kLsqMatrix = 41;                            // "MAT_1"
constexpr int32_t kLsqDependent = 105, kLsqDiagonal = 106;    // "STAT5", "STAT6"
constexpr int32_t kLsqCoefficients = 107, kLsqScratch = 108;  // "STAT7", "STAT8"

// The Euclidean norm of m entries of a column of the work matrix from row
// `first` down, without a square leaving the stored range (accumulators for
// entries from 1E50 up, between 1E-50 and 1E50, and below).
uint16_t lsq_column_norm(uint32_t first, uint32_t column, int32_t m, BcdReal* out);
// Factorises columns first..last, bringing them up to date with the
// reflectors of columns 1..first-1 first, so that fits of nested models
// share their common columns.
uint16_t lsq_householder(uint32_t first, uint32_t last);
// Applies the reflectors of columns first..last to a copy w of the
// dependent values; copy: STAT5 = w; solve: the coefficients of columns
// 1..last by back substitution into STAT7; sum: *rss = the sum of squares of
// w past row last (the residual of the model of columns 1..last).
uint16_t lsq_apply_solve(uint32_t first, uint32_t last, BcdReal* rss, bool solve, bool copy, bool sum);
