#pragma once
// The document view's ops of `scene notr` (see the README).
#include <string>
#include <vector>

// 0 done, -1 when the words are no view op (or its arguments are bad).
int probe_notr_view_op(const std::vector<std::string>& words);
