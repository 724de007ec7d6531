// The operations the fuzz test drives, as tables (one entry per kernel entry).
#pragma once
#include "firmware/number/kernel/bcd_kernel.h"

struct FuzzExtOp {
  const char* name;
  void (*run)(BcdExt* a, BcdExt* b, int n);
};
struct FuzzWorkOp {
  const char* name;
  void (*run)(BcdWork* a, BcdWork* b, int n);
};

extern const FuzzExtOp bcd_fuzz_ext_ops[];
extern const FuzzWorkOp bcd_fuzz_work_ops[];
