#pragma once
// orvantis-probe keylog: the files of an evaluation run (probe_keylog_files.cpp).
#include "tools/orvantis-probe/probe.h"

// Handles `keylog OP ...` for the file operations; -1 when OP is none of them.
int probe_keylog_files(const ProbeArgs& args);
