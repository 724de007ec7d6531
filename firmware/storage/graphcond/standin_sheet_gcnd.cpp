// STAND-IN until the Spreadsheet lands: it has no condition items of its own
// to take the common values.
#include "firmware/storage/graphcond/graphcond.h"

void sheet_gcnd_write(const uint8_t*, const uint8_t*) {}
