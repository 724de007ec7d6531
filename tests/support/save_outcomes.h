#pragma once
// The three ends of a save that did not go cleanly, each with the step and
// errno the fault seam (platform/fault.h) fails, the line of the error box
// that only it shows, and whether the new file is in place.
#include <cerrno>

struct SaveOutcomeCase {
  const char* step;
  int err;
  const char* shown;
  bool saved;
};

inline constexpr SaveOutcomeCase kSaveOutcomeCases[] = {
    {"syncdir", EIO, "Saved, but not", true},  // in place, its folder not synced
    {"write", EIO, "Device ERROR", false},
    {"write", ENOSPC, "Full", false},
};
