#pragma once
// The Python folder output: every item of the main-memory folder "@PYTHON"
// written to the PC as a hexadecimal dump file, one per item, in the
// folder's item order.
#include <cstdint>

// Runs the walk on the firmware thread; leaves the variable layer's current
// item on the last script. Returns the number of dumps written.
int pyapp_export_folder();
// The export as an idle task of the key wait (the window posts it through
// key_export_task; the install list puts it there).
void pyapp_export_task();
// Window thread: asks the firmware thread to run the export at its next
// key wait (the window thread never touches main memory).
void pyapp_request_export();
