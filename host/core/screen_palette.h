#pragma once
// The calculator's 16 palette colours (RGB565), shared by the firmware's
// drawing and the host's cursor painter. Indices 8-13 hold their own value
// and are not used as colours; 15 is the transparent key of icons.
#include <cstdint>

inline constexpr uint16_t kScreenPalette[16] = {
    0x0000, 0x001F, 0x07E0, 0x07FF, 0xF800, 0xF81F, 0xFFE0, 0xFFFF,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0xFBE0, 0xFFDF,
};
