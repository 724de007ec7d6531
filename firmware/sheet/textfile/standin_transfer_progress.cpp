// Stands in for the Python application's transfer box until the program
// list's transfers draw it: the meter's reports go nowhere.
#include "firmware/sheet/textfile/progress_meter.h"

void pyapp_transfer_progress(uint32_t, uint32_t) {}
