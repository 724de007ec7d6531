// Stand-in for the statistics application's matrix delete until it lands:
// the matrix item of the code is deleted through the variable layer.
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"

int stat_delete_matrix(uint8_t code) {
  char name[9] = {};
  return var_delete(kVarKindMatrix, var_mat_item_name(code, name));
}
