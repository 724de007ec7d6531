#pragma once
// Saving and restoring the screen under the examination popups: the popup
// area (mode 1: x 11-372, work rows 9-177) or the screen (mode 0), exactly
// in full colour or packed to 3-bit colour codes, two pixels a byte. Without
// a buffer, mode 1 uses the popup save stack and mode 0 does nothing.
#include <cstdint>

// Bytes a buffer needs for a mode and colour depth.
int32_t popup_area_bytes(uint32_t mode, uint8_t full);
void popup_area_save(uint32_t mode, uint8_t full, uint8_t* buffer);
void popup_area_restore(uint32_t mode, uint8_t full, const uint8_t* buffer);
