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

// The first record of the code, or null.
const ErrorMessageEntry* err_find_entry(uint32_t code);
