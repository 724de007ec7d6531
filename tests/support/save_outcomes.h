#pragma once
// The three ends of a save that did not go cleanly, each with the step and
// errno the fault seam (platform/fault.h) fails, the line of the error box
// that only it shows, whether the new file is in place, and the error box
// code every writer gives for it.
#include <cerrno>

struct SaveOutcomeCase {
  const char* step;
  int err;
  const char* shown;
  bool saved;
  int code;
};

inline constexpr SaveOutcomeCase kSaveOutcomeCases[] = {
    {"syncdir", EIO, "Saved, but not", true, 97},  // in place, its folder not synced
    {"write", EIO, "Device ERROR", false, 96},
    {"write", ENOSPC, "Full", false, 42},
};
