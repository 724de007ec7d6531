// STAND-IN for the help QR-code screen's text buffer: empty until that
// screen exists.
#include "firmware/testmode/qr_help.h"

char qr_help_text[kQrHelpTextSize] = {};
