// STAND-IN for the command bodies of the statistics tests, intervals and
// distributions: every command of the list editor's menus has its place in
// the table, and each body leaves at once as EXIT does. Delete this file when
// the distribution, test and interval bodies land, with the table in their
// place.
#include "firmware/statapp/dispatch/stat_dispatch.h"

namespace {
int body_not_built(StatParams*, StatParamsX*) { return kStatNoCommand; }
}  // namespace

const StatBodyEntry kStatBodies[] = {
    {53, body_not_built}, {54, body_not_built}, {55, body_not_built}, {56, body_not_built}, {57, body_not_built},
    {58, body_not_built}, {59, body_not_built}, {50, body_not_built}, {82, body_not_built}, {51, body_not_built},
    {52, body_not_built}, {61, body_not_built}, {62, body_not_built}, {63, body_not_built}, {64, body_not_built},
    {65, body_not_built}, {66, body_not_built}, {67, body_not_built}, {68, body_not_built}, {69, body_not_built},
    {70, body_not_built}, {71, body_not_built}, {72, body_not_built}, {73, body_not_built}, {74, body_not_built},
    {75, body_not_built}, {76, body_not_built}, {77, body_not_built}, {78, body_not_built}, {79, body_not_built},
    {80, body_not_built}, {81, body_not_built}, {90, body_not_built}, {91, body_not_built}, {92, body_not_built},
    {93, body_not_built}, {94, body_not_built}, {95, body_not_built}, {96, body_not_built}, {97, body_not_built},
    {98, body_not_built},
};
const int kStatBodyCount = sizeof kStatBodies / sizeof kStatBodies[0];
