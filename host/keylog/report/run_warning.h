#pragma once
// A file an evaluation run could not tidy or keep beside its results: a
// screen capture left raw, an empty file not deleted, the history or the
// path-error file not written. One line on standard error; the run goes on
// and its status stays.
#include <string>

// Writes "evaluation run: " and `what` as one line.
void eval_warn(const std::string& what);
