// STAND-INS until graphing lands: the flag bits of the graph functions, the
// graph screen's state items and the view window of a picture.
#include "firmware/system_screens/setupscreen/setup_graphing.h"

void graph_func_flag_bits(int, int, uint8_t) {}
void gscr_clear_state_items() {}
int graph_view_window_from_picture(const uint16_t*) { return -1; }
