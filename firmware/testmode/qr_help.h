#pragma once
// The text of the QR code the help screen shows; zeros when none is shown.
#include <cstddef>

constexpr size_t kQrHelpTextSize = 193;
extern char qr_help_text[kQrHelpTextSize];
