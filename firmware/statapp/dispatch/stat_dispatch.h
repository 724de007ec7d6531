#pragma once
// The statistics command dispatcher: the list editor's TEST, INTR and DIST
// menus hand it a command code; it loads the values last typed (rebuilding
// both records when either item is missing or damaged), runs the command's
// body and passes its answer on.
#include <cstdint>

#include "firmware/stat/params/stat_params.h"

// A command's body: edits and computes on the dispatcher's records and
// answers what the list editor gets back (-1 QUIT, -2 EXIT or an error
// already reported, or the body's own codes).
using StatCommandBody = int (*)(StatParams* p, StatParamsX* x);
struct StatBodyEntry {
  uint32_t code;
  StatCommandBody body;
};
// One body a command code: the DIST commands' (firmware/statapp/dist) and
// the tests' and intervals' (firmware/statapp/tests).
extern const StatBodyEntry kStatDistBodies[];
extern const int kStatDistBodyCount;
extern const StatBodyEntry kStatTestBodies[];
extern const int kStatTestBodyCount;
StatCommandBody stat_command_body(uint32_t code);

constexpr int kStatNoCommand = -2;
// Runs one command; the body's answer, or -2 for a code without a body.
int stat_run_command(uint32_t code);
