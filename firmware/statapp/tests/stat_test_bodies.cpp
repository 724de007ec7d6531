// The bodies of the TEST and INTR commands by code, as the dispatcher finds
// them: the tests with a graph run the test loop, the intervals and
// LinearReg tTest (no reload, no graph) the interval loop.
#include "firmware/statapp/dispatch/stat_dispatch.h"
#include "firmware/statapp/tests/stat_test_body.h"

namespace {
template <uint32_t Code>
int test(StatParams* p, StatParamsX* x) {
  return stat_test_run(*stat_test_row(Code), p, x);
}
template <uint32_t Code>
int interval(StatParams* p, StatParamsX* x) {
  return stat_intr_run(*stat_test_row(Code), p, x);
}
}  // namespace

const StatBodyEntry kStatTestBodies[] = {
    {53, test<53>},     {54, test<54>},     {55, test<55>},     {56, test<56>},     {57, test<57>},
    {58, test<58>},     {59, interval<59>}, {50, test<50>},     {82, test<82>},     {51, test<51>},
    {52, test<52>},     {61, interval<61>}, {62, interval<62>}, {63, interval<63>}, {64, interval<64>},
    {65, interval<65>}, {66, interval<66>},
};
const int kStatTestBodyCount = sizeof kStatTestBodies / sizeof kStatTestBodies[0];
