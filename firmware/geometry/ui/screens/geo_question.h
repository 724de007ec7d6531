#pragma once
// A Geometry question box: the lines of a message box, answered with F1
// (yes) or F6, EXIT and QUIT (no).
#include <cstdint>

#include "firmware/geometry/ui/messages/geo_messages.h"

// True for F1. *quit (when given) is set when QUIT ended it.
bool geo_msg_question(const GeoMsgLine* lines, int32_t count, bool* quit = nullptr);
// The answer keys alone, for a question drawn by the caller: true for F1,
// false for F6, EXIT and QUIT (*quit set for QUIT when given).
bool geo_wait_yes_no(bool* quit = nullptr);
