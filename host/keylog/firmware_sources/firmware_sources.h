#pragma once
// The firmware's Ans texts, status data, video memory and depth byte as
// the key-log tool's sources.
#include "host/keylog/keylog_tool.h"

KeyLogSources keylog_firmware_sources();
