#pragma once
// Firmware service: the folder picker. The window shows it on its own thread
// (through the host sink), so the call blocks until the user answers; the
// answer is a plain host path, which the storage layer checks itself before
// it allows any access below it.
#include <string>

// The folder picker: 1 and the chosen folder in `out`, else 0.
int host_pick_folder(const std::string& initial, std::string& out);
