// Making and deleting the two matrix items of the simultaneous equations.
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"

namespace {
void delete_matrix(uint8_t code) {
  char name[9] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(code, name));
}
}  // namespace

void eq_delete_matrices() {
  delete_matrix(kMatSimlCoef);
  delete_matrix(kMatSimlResult);
}

int eq_create_coefficients(uint32_t n) {
  // The old solutions go too, since they belong to the coefficients being replaced.
  eq_delete_matrices();
  if (var_mat_create(kMatSimlCoef, n, n + 1, 1) != 0) {
    // Removes whatever a failed creation may have left, so the caller finds no matrix rather than
    // a partial one.
    delete_matrix(kMatSimlCoef);
    return ERR_MEMORY;
  }
  return 0;
}
