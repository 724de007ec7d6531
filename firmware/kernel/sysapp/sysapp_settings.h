#pragma once
// The System application's settings, kept in the system area. They are not
// saved: every start is cold. Nothing on the host acts on them.
#include <cstdint>

constexpr uint32_t kPowerOffDefault = 1200;  // half seconds: 10 minutes
constexpr uint32_t kPowerOffLong = 7200;     // 60 minutes
constexpr uint8_t kBacklightDefault = 1;     // 1: 30 s, 2: 1 min, else 3 min
constexpr uint8_t kBrightnessDefault = 3;
constexpr uint8_t kBrightnessMin = 1, kBrightnessMax = 5;
constexpr uint8_t kBatteryNiMH = 2;          // any other value: alkaline

extern uint32_t g_power_off_time;
extern uint8_t g_backlight_duration;
extern uint8_t g_brightness;  // also moved by LEFT/RIGHT on the help QR screen
extern uint8_t g_battery_type;
// The third display setting (3 after a cold start); only stored.
constexpr uint8_t kDisplayByte3Default = 3;
extern uint8_t g_display_byte3;
