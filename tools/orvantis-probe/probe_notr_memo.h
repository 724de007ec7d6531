#pragma once
// The memo ops of `scene notr` (see the README): memos added, edited,
// listed and confirmed on the text editor's buffers, and the memo wrap.
#include <string>
#include <vector>

// 0 done, -1 when the words are no memo op (or its arguments are bad).
int probe_notr_memo_op(const std::vector<std::string>& words);
