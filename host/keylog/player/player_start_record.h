#pragma once
// Whether a command line asks for an evaluation run that can start, and the
// start record it gives: the first switch of the "s" family, exactly two
// parameters naming existing files, the former ending in "lst" or "log"
// (case-sensitively); HtmlNotOpen and BmpSave in switch places 2-4.
#include <string>

#include "host/core/host_settings.h"
#include "host/keylog/player/playback_start.h"

// True with the record; false with a reason when no run can start.
bool player_start_record(const CommandLine& line, const ViewSwitches& view, const std::u16string& program,
                         PlaybackStartRecord* record, std::string* reason);

// The running program's name, without folder and extension.
std::u16string player_program_name();
