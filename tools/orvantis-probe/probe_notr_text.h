#pragma once
// The text editing ops of `scene notr` (see the README): one line buffer,
// memo buffer and marking state the ops share for the whole scene.
#include <string>
#include <vector>

// 0 done, -1 when the words are no text op (or its arguments are bad).
int probe_notr_text_op(const std::vector<std::string>& words);
