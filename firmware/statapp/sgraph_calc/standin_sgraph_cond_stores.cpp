// STAND-IN until its owner lands; see standin_sgraph_cond_stores.h.
#include "firmware/statapp/sgraph_calc/standin_sgraph_cond_stores.h"

int sgraph_copy_regression() { return 0; }
