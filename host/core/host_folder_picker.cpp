/*
 * Passes the request to the installed sink; without one, nothing is picked.
 */
#include "host/core/host_folder_picker.h"

#include "host/core/host_message.h"

int host_pick_folder(const std::string& initial, std::string& out) {
  HostSink* sink = host_sink();
  return sink && sink->pick_folder(initial, out) ? 1 : 0;
}
