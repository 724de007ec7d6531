/*
 * Defines the System settings with their cold-start values.
 */
#include "firmware/kernel/sysapp/sysapp_settings.h"

uint32_t g_power_off_time = kPowerOffDefault;
uint8_t g_backlight_duration = kBacklightDefault;
uint8_t g_brightness = kBrightnessDefault;
// Differs from kBatteryNiMH (2), so a start means alkaline.
uint8_t g_battery_type = 1;
uint8_t g_display_byte3 = kDisplayByte3Default;
