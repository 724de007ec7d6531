// The line of an evaluation run whose firmware stopped answering.
#include "host/keylog/player/record_timeout.h"

#include <cstdio>

std::string player_no_record_line(double seconds) {
  char line[64];
  std::snprintf(line, sizeof line, "no evaluation record within %.1f s", seconds);
  return line;
}
