#pragma once
// orvantis-probe keylog keytable FILE | keylog script KEYTABLE SCRIPT.
#include "tools/orvantis-probe/probe.h"

int probe_keylog_keytable(const ProbeArgs& args);
int probe_keylog_script(const ProbeArgs& args);
