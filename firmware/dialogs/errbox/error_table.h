#pragma once
// The system's one list of error codes: each code with the message numbers
// of the three lines of its error box.
#include <cstdint>

struct ErrorMessageEntry {
  uint32_t code;
  uint32_t line[3];
};

constexpr int kErrorEntryCount = 88;
extern const ErrorMessageEntry kErrorMessages[kErrorEntryCount];
// Codes of the simulator's host, searched after the calculator's own.
constexpr int kHostErrorEntryCount = 2;
extern const ErrorMessageEntry kHostErrorMessages[kHostErrorEntryCount];

// The first record of the code, or null.
const ErrorMessageEntry* err_find_entry(uint32_t code);
