#include "host/core/host_screen.h"

CursorWords g_cursor;
std::atomic<uint8_t> g_display_colour_mode{1};
std::atomic<uint8_t> g_colour_reverse{0};
