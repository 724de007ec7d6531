#pragma once
// STAND-INS for services of later parts of the system that the kernel calls
// (table editors). Each does the least the kernel can live with; replace
// the bodies as those parts land.
#include <cstdint>

// The two-line setting screen's mode word of the spreadsheet-like editor.
extern uint32_t g_tabulon_setting_mode;
// The table value-input flag of the table screen.
extern uint8_t g_table_value_input;
