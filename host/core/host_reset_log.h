#pragma once
// Firmware service: the reset log. One line per reset, appended; it returns
// nothing because a log that cannot be written must not stop a reset.

// Appends "text,YYYY/MM/DD HH:MM:SS" to ResetLog.csv beside the program.
void host_reset_log(const char* text);
