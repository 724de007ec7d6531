/*
 * Swaps a lone "-" for the lines of standard input; other arguments pass unchanged.
 */
#include <iostream>

#include "tools/orvantis-probe/probe.h"

ProbeArgs probe_inputs(const ProbeArgs& args) {
  if (args.size() != 1 || args[0] != "-") return args;
  ProbeArgs lines;
  for (std::string line; std::getline(std::cin, line);) lines.push_back(line);
  return lines;
}
