// STAND-IN until graphing lands: resetting a colour entry to its default
// and refreshing the recursion settings succeed and do nothing.
#include "firmware/storage/memimport/import_colours.h"

int graph_color_entry_reset(const char*, int, int) { return 0; }
void graph_recursion_refresh() {}
