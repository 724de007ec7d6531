#pragma once
// Shared by the view-window files.
#include <cstdint>

// Pixels across the full-width and the half-width graph area.
constexpr int kVwinFullWidth = 378, kVwinHalfWidth = 186;

// Value 3 = (Xmax - Xmin) / 378 and value 10 = the same width / 186.
void vwin_derive_dots(uint8_t* record);
// Values 0-6, 3 and 10 of the STD preset.
void vwin_load_std_values(uint8_t* record);
// The record of "VWIN" (which nonzero) or "VWINR", made when missing.
int vwin_record(uint8_t* record, int which);
int vwin_store_record(const uint8_t* record, int which);
