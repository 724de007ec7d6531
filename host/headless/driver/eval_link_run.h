#pragma once
// A headless run driven by an external evaluation program through the
// evaluation link (ORVANTIS_EVAL_LINK names the socket): the key-log tool
// takes the firmware's idle and key-read reports, the partner's commands
// become keys, and the run lasts until the partner closes (0) or nobody
// acts within the timeout (3).
#include <string>

#include "host/core/firmware_thread.h"
#include "host/headless/driver/options.h"

class HeadlessSink;

// The socket path the environment names, or empty.
std::string headless_eval_link_path();

// Listens at `path`, installs the key-log tool as the sink's handler of the
// key reports, then starts the firmware and serves the partner.
int headless_run_link(const HeadlessOptions& o, HeadlessSink& sink, CThread& thread, FirmwareEntry entry,
                      int eval_mode, bool loopback, const std::string& path);
