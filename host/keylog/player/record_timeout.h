#pragma once
// How long an evaluation run waits for the firmware's record of the key it
// sent: a script that starts a program that never comes back for a key
// would otherwise keep the run open for ever, saying nothing.
#include <string>

// The limit of orvantis-headless (its --timeout default) and of the window.
constexpr double kPlayerRecordTimeout = 30.0;

// The line a run that gave up leaves on standard error: "no evaluation
// record within 30.0 s".
std::string player_no_record_line(double seconds);
