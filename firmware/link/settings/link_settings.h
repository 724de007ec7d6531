#pragma once
// The connection settings and their screens: the settings rows (cable type,
// wakeup, capture mode with their values), the three selection screens
// that set them with F1 and F2, the USB tips screen, "Terminated!" and the
// file browser's "Transmit OK?". Work-area coordinates.
#include <cstdint>

// The three settings, plain bytes of the system state. A value outside
// the ones below shows as "3pin", "Off" and "Memory".
enum LinkCableType : uint8_t { LINK_CABLE_USB = 0, LINK_CABLE_3PIN = 1 };
enum LinkWakeup : uint8_t { LINK_WAKEUP_OFF = 0, LINK_WAKEUP_ON = 1 };
enum LinkCaptureMode : uint8_t { LINK_CAPTURE_MEMORY = 0, LINK_CAPTURE_BITMAP = 1 };
extern uint8_t g_link_cable_type;
extern uint8_t g_link_wakeup;
extern uint8_t g_link_capture_mode;

// The message numbers of the settings' names: their rows show the value.
constexpr int32_t kLinkRowCable = 554, kLinkRowWakeup = 555, kLinkRowCapture = 556;
constexpr int kLinkRows = 7;

// Message rows 1..7 (y 0, 24, ..., 144) from `rows` up to its first 0 (the
// rows from there on are left as they are); transparent 1 draws over a
// picture, 0 on white.
void link_settings_rows(const int32_t* rows, int transparent);
// The selection screens: F1 or F2 sets the setting, EXIT or QUIT leaves it.
void link_cable_type_screen();
void link_wakeup_screen();
void link_capture_mode_screen();
// The tips shown while the USB connection is up.
void usb_tips_screen();
// "Terminated!" until EXIT, AC or QUIT.
void link_terminated_popup();
// "Transmit OK?": 1 for F1, 0 for EXIT, F6 or QUIT.
int link_transmit_confirm();
