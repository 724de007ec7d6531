#pragma once
// The calculation strips' ops of `scene notr` (see the README).
#include <string>
#include <vector>

// 0 done, -1 when the words are no calculation op (or its arguments are bad).
int probe_notr_calc_op(const std::vector<std::string>& words);
