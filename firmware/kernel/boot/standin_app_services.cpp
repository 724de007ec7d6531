// STAND-INS, see standin_app_services.h.
#include "firmware/kernel/boot/standin_app_services.h"

uint32_t g_tabulon_setting_mode = 1;
uint8_t g_table_value_input = 0;
