#pragma once
// The popup save buffers a strip switch keeps with the screen: level 0 in
// full colour, levels 1-4 at 4 bits.
#include <cstdint>

extern uint8_t g_ctx_popup_save0[122356];
extern uint8_t g_ctx_popup_save[4][30589];
