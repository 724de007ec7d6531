#pragma once
// The document-command ops of `scene notr` (see the README): the
// questions and the size popups, their keys from --keys.
#include <string>
#include <vector>

// 0 done, -1 when the words are no document-command op (or bad).
int probe_notr_doccmd_op(const std::vector<std::string>& words);
