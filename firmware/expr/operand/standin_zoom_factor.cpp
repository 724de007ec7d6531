// STAND-IN for the graph screen's zoom factors until graphing provides
// vwin_zoom_factor_read: every read answers error 23.
#include "firmware/expr/operand/operand_services.h"

void vwin_zoom_factor_read(int, CalcValue* value) { val_set_error(value->b, 23); }
