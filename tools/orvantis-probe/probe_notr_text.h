#pragma once
// The text editing ops of `scene notr` (see the README): one line buffer,
// memo buffer and marking state the ops share for the whole scene.
#include <string>
#include <vector>

#include "firmware/noterra/stripops/notr_text_editor.h"

// 0 done, -1 when the words are no text op (or its arguments are bad).
int probe_notr_text_op(const std::vector<std::string>& words);
// The editor the text ops share (the memo ops work on its buffers too).
NotrTextEditor& probe_notr_editor();
