#pragma once
// The two stored-value operations the view-window steps use, by the number
// library's operation and function codes.
#include "firmware/number/stored/bcd_real.h"

constexpr int kNumOpSubtract = 1;
constexpr int kNumOpDivide = 3;
constexpr int kNumFuncTidy = 44;  // trailing-digit tidy

// first op second on plain decimals (exact forms loaded as decimals).
void num_binop_plain(int op, const BcdReal* first, const BcdReal* second, BcdReal* result);
// The stored-value function `code` of `source`.
void num_func_exact(int code, const BcdReal* source, BcdReal* result);
