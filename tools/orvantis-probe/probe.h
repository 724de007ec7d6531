#pragma once
// orvantis-probe: one subcommand per area; each probe_<area>.cpp registers
// its handler with a static ProbeCommand. A handler gets the arguments after
// the area name and returns the exit status (2 for bad arguments).
#include <string>
#include <vector>

using ProbeArgs = std::vector<std::string>;
using ProbeHandler = int (*)(const ProbeArgs& args);

struct ProbeCommand {
  ProbeCommand(const char* area, ProbeHandler handler, const char* usage);
};

// Prints "usage: ..." for an area to stderr and returns 2.
int probe_usage(const char* area);
