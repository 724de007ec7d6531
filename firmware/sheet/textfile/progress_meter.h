#pragma once
// The progress meter of a text transfer: reports to the transfer's progress
// box about once per hundredth of the whole and once at its end. The caller
// owns the record and zeroes it before `progress_start`; every operation
// does nothing with a null meter (and advance/end with no callback).
#include <cstdint>

using ProgressCallback = void (*)(uint32_t current, uint32_t total);

struct ProgressMeter {
  ProgressCallback callback = nullptr;
  uint32_t reports = 0;
  uint32_t step = 0;
  uint32_t current = 0;
  uint32_t total = 0;
};

// Opens the box (a report with current 0) and takes it as the callback.
void progress_start(ProgressMeter* meter, uint32_t total);
// Adds `amount` (clamped to the total) and reports when a step is due.
void progress_advance(ProgressMeter* meter, uint32_t amount);
// Closes the box (a report with total 0).
void progress_end(ProgressMeter* meter);

// The box that draws a transfer's progress: the dialogs' transfer box unless
// a tool puts another in place (a fuzzer draws nothing).
void progress_set_box(ProgressCallback box);
