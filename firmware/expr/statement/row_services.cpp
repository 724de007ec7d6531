// The matrix editor's row routines, put in place by the install list; a
// statement that runs before then finds no matrix (77).
#include "firmware/expr/statement/row_services.h"

MatRowServices g_mat_rows = {};
