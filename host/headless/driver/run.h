#pragma once
// Running the firmware without a window.
#include "host/core/firmware_thread.h"
#include "host/headless/driver/options.h"

// Exit statuses of a headless run.
enum HeadlessStatus { HEADLESS_DONE = 0, HEADLESS_FAILED = 1, HEADLESS_BAD_ARGS = 2, HEADLESS_STUCK = 3,
                      HEADLESS_IN_USE = 4 };

class HeadlessSink;
// Writes the trace and the shot the options ask for; false when one fails.
bool headless_write_outputs(const HeadlessOptions& o, HeadlessSink& sink);

// Runs `entry` on the firmware thread with the options; returns a status.
int headless_run(const HeadlessOptions& options, FirmwareEntry entry);
// Parses argv[first..] and runs; prints the usage on bad arguments.
int headless_main(int argc, char** argv, int first, FirmwareEntry entry);
// A feeder for the key waits that come once the script's items are done,
// for a caller that answers them itself (true: it queued a key; false: the
// run ends). Set before headless_main; null: none.
void headless_set_after_items(bool (*feed)());
