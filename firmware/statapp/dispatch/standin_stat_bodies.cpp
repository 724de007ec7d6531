// STAND-IN for the command bodies of the statistics tests and intervals:
// every TEST and INTR command of the list editor's menus has its place in
// the table, and each body leaves at once as EXIT does. Delete this file
// when the test and interval bodies land, with their table in its place.
#include "firmware/statapp/dispatch/stat_dispatch.h"

namespace {
int body_not_built(StatParams*, StatParamsX*) { return kStatNoCommand; }
}  // namespace

const StatBodyEntry kStatTestBodies[] = {
    {53, body_not_built}, {54, body_not_built}, {55, body_not_built}, {56, body_not_built}, {57, body_not_built},
    {58, body_not_built}, {59, body_not_built}, {50, body_not_built}, {82, body_not_built}, {51, body_not_built},
    {52, body_not_built}, {61, body_not_built}, {62, body_not_built}, {63, body_not_built}, {64, body_not_built},
    {65, body_not_built}, {66, body_not_built},
};
const int kStatTestBodyCount = sizeof kStatTestBodies / sizeof kStatTestBodies[0];
