/*
 * Keeps one table, replaced whole by the setter and returned by reference.
 */
#include "host/core/host_close_services.h"

namespace {
HostCloseServices g_services{};
}

void host_set_close_services(const HostCloseServices& services) { g_services = services; }
const HostCloseServices& host_close_services() { return g_services; }
