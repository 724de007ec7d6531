// STAND-IN until the Memory-manager groups land: no group has an entry, so
// every group of a memory file that is not a program, sheet, application
// folder or list is written without a question.
#include "firmware/storage/memimport/memgroup_entries.h"

int mm_entry_find_or_delete(const char*, const char*, int) { return -1; }
