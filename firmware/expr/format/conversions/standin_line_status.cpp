// STAND-IN until the command-line executor keeps its line status: it reads
// 0. Delete this file when the executor defines line_status.
#include "firmware/expr/format/conversions/fmt_outside.h"

uint32_t line_status = 0;
