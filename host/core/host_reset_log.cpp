/*
 * Stamps a reset with local time and opens the log afresh for each row; null text becomes an empty
 * first field.
 */
#include "host/core/host_reset_log.h"

#include <ctime>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/paths.h"

void host_reset_log(const char* text) {
  std::tm tm = plat_local_time(plat_time_now());
  char when[32];
  std::strftime(when, sizeof when, "%Y/%m/%d %H:%M:%S", &tm);
  std::ofstream out(plat_program_dir() + "/ResetLog.csv", std::ios::app);
  if (out) out << (text ? text : "") << ',' << when << '\n';
}
