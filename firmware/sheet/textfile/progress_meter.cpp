/*
 * Turns byte counts into calls of a progress callback. The box is taken at progress_start, so a
 * later progress_set_box affects only meters started afterwards.
 */
#include "firmware/sheet/textfile/progress_meter.h"

#include "firmware/dialogs/progress/transfer_box.h"

namespace {
ProgressCallback g_box = progress_transfer_box;
}

void progress_set_box(ProgressCallback box) { g_box = box; }

void progress_start(ProgressMeter* meter, uint32_t total) {
  if (!meter) return;
  meter->callback = g_box;
  meter->step = total / 100 ? total / 100 : 1;
  meter->total = total;
  if (meter->callback) meter->callback(meter->current, meter->total);
}

void progress_advance(ProgressMeter* meter, uint32_t amount) {
  if (!meter || !meter->callback) return;
  uint64_t current = uint64_t{meter->current} + amount;
  meter->current = current > meter->total ? meter->total : static_cast<uint32_t>(current);
  // With a total of 1,000 the step is 10, and the third report of progress_advance waits for 20. A
  // large jump gives one report, not several.
  if (meter->current == meter->total || uint64_t{meter->step} * meter->reports <= meter->current) {
    ++meter->reports;
    // A current of 0 is sent as 1, keeping it distinct from the opening report.
    meter->callback(meter->current ? meter->current : 1, meter->total);
  }
}

void progress_end(ProgressMeter* meter) {
  if (!meter || !meter->callback) return;
  meter->callback(meter->current, 0);
}
