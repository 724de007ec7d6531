// STAND-IN for the notebook's list answer until the command line's notebook
// services land: there is none. Delete this file then.
#include <cstring>

#include "firmware/expr/lists/notebook_list.h"

int notr_list0(CalcValue* out) {
  std::memset(out->b, 0, sizeof out->b);
  val_set_error(out->b, 77);
  return 0;
}
