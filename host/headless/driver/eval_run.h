#pragma once
// A headless evaluation run ("/s LIST KEYS"): once the firmware first waits
// for a key the playback runner prepares the run, and the driver thread,
// standing for the UI thread, runs its steps and the key-log tool. Exit
// statuses: 0 every comparison OK, 1 a mismatch, 2 the run could not start
// or stopped, 3 no record within the timeout.
#include <string>
#include <vector>

#include "host/core/firmware_thread.h"
#include "host/headless/driver/options.h"
#include "host/keylog/player/playback_start.h"

class HeadlessSink;

int headless_run_eval(const HeadlessOptions& o, HeadlessSink& sink, CThread& thread, FirmwareEntry entry,
                      const PlaybackStartRecord& record);
