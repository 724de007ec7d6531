#pragma once
// The start on a storage folder that cannot be used (a file in the way, a
// missing or read-only mount): the calculator still runs on main memory,
// and the user is told once why the storage memory is not there.
#include <string>

// "The storage folder cannot be used: REASON" and the folder on a line of
// its own.
std::string qel_storage_unusable_text(const std::string& folder, int error);

// Puts the text on standard error and, unless the run is unattended (a
// key-log or evaluation run), in a warning box the user answers with OK.
void qel_warn_storage_unusable(const std::string& folder, int error, bool unattended);
