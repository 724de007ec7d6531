// The result ids of the result-line screen and their label messages, in the
// order the screen's table keeps them.
#include "firmware/statapp/results/stat_results.h"

namespace {
struct ResultLabel {
  uint32_t id;
  int32_t message;
};
constexpr ResultLabel kResultLabels[] = {
    {1, 1374},  {2, 1373},  {4, 2070},  {5, 1378},  {6, 1350},  {7, 1351},  {8, 1352},  {9, 1366},  {10, 1367},
    {11, 1368}, {12, 1344}, {13, 1345}, {14, 1346}, {3, 1375},  {15, 2071}, {16, 2072}, {17, 2073}, {18, 1340},
    {19, 1332}, {20, 1333}, {21, 1336}, {22, 1348}, {23, 2074}, {24, 2075}, {25, 2076}, {26, 2077}, {27, 2078},
    {28, 2079}, {29, 2080}, {30, 2081}, {31, 2082}, {32, 1376}, {33, 2083}, {34, 2084}, {35, 2085}, {36, 2086},
    {37, 2087}, {38, 2088}, {39, 2089}, {40, 2090}, {41, 2091}, {42, 2092}, {45, 1386},
};
static_assert(sizeof kResultLabels / sizeof kResultLabels[0] == 43);
}  // namespace

int32_t stat_result_label(uint32_t id) {
  for (const ResultLabel& r : kResultLabels)
    if (r.id == id) return r.message;
  return 0;
}
