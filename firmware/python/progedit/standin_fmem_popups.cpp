// Stands in for the graphing subsystem's function-memory popups until they
// land: every one of them answers "cancelled".
#include "firmware/python/progedit/progedit_fmem.h"

int popup_func_memory_list(int) { return 0; }
int popup_ask_memory_number() { return 0; }
int popup_ask_recall_number() { return 0; }
