#pragma once
// The window's evaluation run ("orvantis /s LIST KEYS"): on the view's first
// paint the playback runner starts; its steps run on the UI thread. A run
// that ends closes the main window with exit code 0 (all OK) or 1 (a
// mismatch); one that cannot start or stops puts the reason on standard
// error, as orvantis-headless does, and closes it with exit code 2. The
// run's own close never asks to save the editor's text (nobody watches);
// a user's close during the run still asks, and gives 2.
#include <functional>

#include "host/core/host_settings.h"

class CqelView;

// Watches `view` for its first paint; `set_exit_code` reaches the application.
void view_eval_run_install(CqelView& view, const CommandLine& line, const ViewSwitches& switches,
                           std::function<void(int code)> set_exit_code);
