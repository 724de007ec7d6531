// Stand-in for the stat-graph conditions item until it lands: its common
// values cannot be read.
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/vars/vars.h"

int var_gcnd_read_field(uint8_t*, uint8_t*) { return VAR_NO_ITEM; }
