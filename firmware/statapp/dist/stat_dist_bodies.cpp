// The bodies of the DIST commands by code, as the dispatcher finds them.
#include "firmware/statapp/dispatch/stat_dispatch.h"
#include "firmware/statapp/dist/stat_dist_body.h"

namespace {
// A StatCommandBody gets no command code, so the code is built into the function as a template
// argument. The row is dereferenced without a test: a code listed below must also have a row in
// kDistBodyRows.
template <uint32_t Code>
int body(StatParams* p, StatParamsX* x) {
  return stat_dist_run(*stat_dist_row(Code), p, x);
}
}  // namespace

const StatBodyEntry kStatDistBodies[] = {
    {67, body<67>}, {68, body<68>}, {69, body<69>}, {70, body<70>}, {71, body<71>}, {90, body<90>},
    {72, body<72>}, {73, body<73>}, {91, body<91>}, {74, body<74>}, {75, body<75>}, {92, body<92>},
    {76, body<76>}, {77, body<77>}, {93, body<93>}, {78, body<78>}, {79, body<79>}, {94, body<94>},
    {80, body<80>}, {81, body<81>}, {95, body<95>}, {96, body<96>}, {97, body<97>}, {98, body<98>},
};
const int kStatDistBodyCount = sizeof kStatDistBodies / sizeof kStatDistBodies[0];
