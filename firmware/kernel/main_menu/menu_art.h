#pragma once
// The main menu's pictures: RGB565 arrays made at build time from the PNG
// files in firmware/kernel/main_menu/art (drawn by tools/menu-art).
#include <cstdint>

// 92 x 64 icon of application record `index` (0..21), normal or selected.
const uint16_t* menu_art_icon(uint32_t index, bool selected);
// 14 x 14 shortcut badge of index 0..34, normal or highlighted.
const uint16_t* menu_art_badge(uint32_t index, bool highlighted);
// 384 x 24 top band; 16 x 22 menu corner icon.
const uint16_t* menu_art_band();
const uint16_t* menu_art_corner();
// 22 x 22 shift indicators: 0 blank, 1 SHIFT, 2 ALPHA.
const uint16_t* menu_art_shift(int which);
// 16 x 192 scroll bar: 0 top, 1 middle, 2 bottom.
const uint16_t* menu_art_scroll(int form);
// 32 x 32 strip icon of strip kind 0..21; -1 (or any other) the default.
const uint16_t* menu_art_strip_icon(int kind);
