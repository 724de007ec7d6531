#pragma once
// The calculator side as the probe's calls see it: video memory and screen
// copy made white, a host that runs the window's repaint handlers on the
// screen copy and keeps the drawn-text trace, and the output files.
#include <string>
#include <vector>

#include "host/core/screen_painter.h"

// Makes the memory, installs the probe's host and whitens both screens.
// False when the memory could not be made.
bool call_session_start();
// The blink state of the probe's window.
CursorBlink& call_session_blink();
// The trace lines so far: TEXT x=<x> y=<y> <font> "<text>".
const std::vector<std::string>& call_session_trace();

// The video memory as an RGB PNG.
bool call_session_write_shot(const std::string& path);
// The screen copy as the window paints it (display colour mode applied).
bool call_session_write_painted(const std::string& path);
bool call_session_write_trace(const std::string& path);

// Runs the calls of `args` in order, taking the options given in `options`
// (each with one value) out of them; each option's value lands in `values`
// under its name. Returns 0, or 2 for a bad call or a missing value.
int call_session_run(const std::vector<std::string>& args, const std::vector<std::string>& options,
                     std::vector<std::pair<std::string, std::string>>& values);

// Runs the calls of `args` and writes the picture (--shot FILE) and the
// drawn-text trace (--trace FILE) asked for. Returns 0, 2 as
// call_session_run does, or 1 when a file cannot be written.
int call_session_run_shot_trace(const std::vector<std::string>& args);
