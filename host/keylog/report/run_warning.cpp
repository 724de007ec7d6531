// Lines about files an evaluation run could not tidy.
#include "host/keylog/report/run_warning.h"

#include <cstdio>

void eval_warn(const std::string& what) { std::fprintf(stderr, "evaluation run: %s\n", what.c_str()); }
