#pragma once
// F2 in a CATALOG list: the command's help page, shown by the help QR code
// screen. Firmware thread only.
#include <cstdint>

// The help text of a command: "+K-", the token in four upper-case hex
// digits, then the help code. Returns its length, or -1 when it would not
// fit in `capacity` bytes with its terminator.
int catalog_help_text(char* out, int capacity, uint32_t token, const char* help);
// F2 on a record: nothing without a help code; in examination mode the
// examination popup; else the help QR code screen. Returns the key (AC/ON or
// QUIT) that closes the CATALOG too, else 0.
uint32_t catalog_show_help(uint32_t token, const char* help);
