// The statistics maps of the message-screen test: which result kind a
// result-name message is, which families of result screens show a kind,
// and which parameter-form row a label message is.
#include <cstddef>

#include "firmware/testmenu/msgframe/msgframe.h"

namespace {
// Pairs a message number with a kind. No table entry uses kind 0, which leaves 0 free to mean "not
// found".
struct MsgKind {
  int32_t msg;
  int kind;
};

// Searched in order, first match wins.
constexpr MsgKind kResultKinds[43] = {
    {1374, 1},  {1373, 2},  {2070, 4},  {1378, 5},  {1350, 6},  {1351, 7},  {1352, 8},  {1366, 9},  {1367, 10},
    {1368, 11}, {1344, 12}, {1345, 13}, {1346, 14}, {1375, 3},  {2071, 15}, {2072, 16}, {2073, 17}, {1340, 18},
    {1332, 19}, {1333, 20}, {1336, 21}, {1348, 22}, {2074, 23}, {2075, 24}, {2076, 25}, {2077, 26}, {2078, 27},
    {2079, 28}, {2080, 29}, {2081, 30}, {2082, 31}, {1376, 32}, {2083, 33}, {2084, 34}, {2085, 35}, {2086, 36},
    {2087, 37}, {2088, 38}, {2089, 39}, {2090, 40}, {2091, 41}, {2092, 42}, {1386, 45},
};

// A family and its result kinds, the list ending at its first 0; the table
// ends with family -1.
struct ResultFamily {
  // Several records may share a family, as the first two do with family 1, so a search by kind can
  // meet the same family repeatedly.
  int family;
  // Unused slots are filled with 0, which ends the list. The longest list has 11 kinds, so a
  // closing 0 is present in every record; a list of 14 would end at the array's bound instead.
  int kinds[14];
};
// Record order decides the order in which families are reported, and so the order of the result
// screens. New records belong before the -1 record, where the search stops.
constexpr ResultFamily kResultFamilies[55] = {
    {1, {1, 4, 5, 6, 9, 12}},
    {1, {1, 4, 5, 6, 12}},
    {0, {2, 4, 5, 7, 8, 10, 11, 13, 14}},
    {0, {2, 4, 5, 7, 8, 13, 14}},
    {1, {3, 4, 5, 15, 12}},
    {3, {32, 4, 5, 16, 17, 15, 13, 14}},
    {1, {1, 26, 5, 6, 9, 12}},
    {1, {1, 26, 5, 6, 9, 12}},
    {0, {2, 26, 5, 21, 7, 8, 10, 11, 13, 14}},
    {0, {2, 26, 5, 21, 7, 8, 10, 11, 37, 13, 14}},
    {0, {2, 26, 5, 21, 7, 8, 10, 11, 13, 14}},
    {0, {2, 26, 5, 21, 7, 8, 10, 11, 37, 13, 14}},
    {2, {25, 26, 5, 21, 27, 28, 29, 30, 31}},
    {3, {24, 5, 21}},
    {3, {24, 5, 21, 45}},
    {0, {22, 23, 5, 7, 8, 10, 11, 13, 14}},
    {0, {22, 23, 5, 10, 11, 13, 14}},
    {0, {19, 20, 6, 9, 12}},
    {0, {19, 20, 6, 12}},
    {0, {19, 20, 7, 8, 10, 11, 13, 14}},
    {0, {19, 20, 7, 8, 13, 14}},
    {0, {19, 20, 15, 12}},
    {0, {19, 20, 16, 17, 13, 14}},
    {0, {19, 20, 6, 9, 12}},
    {0, {19, 20, 6, 9, 12}},
    {0, {19, 20, 21, 7, 8, 10, 11, 13, 14}},
    {0, {19, 20, 21, 7, 8, 10, 11, 13, 14}},
    {0, {19, 20, 21, 7, 8, 10, 11, 37, 13, 14}},
    {0, {19, 20, 21, 7, 8, 10, 11, 37, 13, 14}},
    {4, {5}},
    {0, {5, 33, 34}},
    {1, {40}},
    {0, {41, 42}},
    {4, {5}},
    {0, {5, 35, 36}},
    {0, {40}},
    {4, {5}},
    {4, {5}},
    {1, {40}},
    {4, {5}},
    {4, {5}},
    {1, {40}},
    {4, {5}},
    {4, {5}},
    {1, {40}},
    {4, {5}},
    {4, {5}},
    {1, {40}},
    {4, {5}},
    {4, {5}},
    {1, {40}},
    {4, {5}},
    {4, {5}},
    {1, {40}},
    {-1, {}},
};

// Searched in order, first match wins: a later pair with the same number is
// never reached, and the pairs of number 0 match no label.
constexpr MsgKind kParamRows[71] = {
    {1330, 1},  {1331, 4},  {1332, 5},  {1333, 6},  {1334, 7},  {1335, 8},  {1336, 9},  {1337, 10}, {1338, 11},
    {1339, 12}, {1340, 13}, {1341, 14}, {1342, 15}, {1343, 16}, {1344, 17}, {1345, 18}, {1346, 19}, {1347, 20},
    {1348, 21}, {1349, 22}, {1350, 23}, {1351, 24}, {1352, 25}, {1353, 28}, {1354, 29}, {1355, 27}, {1355, 30},
    {1356, 31}, {1357, 33}, {1348, 34}, {1358, 35}, {1359, 36}, {1360, 37}, {1361, 38}, {1362, 39}, {1363, 26},
    {1364, 40}, {1365, 41}, {1366, 43}, {1367, 44}, {1368, 45}, {1369, 49}, {1370, 50}, {1371, 51}, {0, 52},
    {1372, 53}, {1373, 54}, {1374, 55}, {0, 56},    {1375, 57}, {1376, 58}, {1374, 59}, {1373, 60}, {1377, 2},
    {1378, 3},  {1379, 61}, {12, 62},   {12, 63},   {1381, 64}, {1379, 65}, {1382, 66}, {1383, 67}, {1384, 69},
    {1385, 68}, {1369, 70}, {1370, 71}, {1386, 72}, {1379, 73}, {1379, 74}, {1943, 75}, {2139, 76},
};

// The table's length is deduced from the argument, so one search serves both the 43 result pairs
// and the 71 parameter pairs.
template <std::size_t N>
int find_kind(const MsgKind (&map)[N], int32_t msg) {
  // Order matters for repeated numbers: 1355 is listed with 27 and then 30 and gives 27, and 1348
  // in the parameter table gives 21, not 34.
  for (const MsgKind& m : map)
    if (m.msg == msg) return m.kind;
  return 0;
}

bool holds(const ResultFamily& r, int kind) {
  for (int k : r.kinds) {
    // Testing for the end first means that a search for kind 0 fails rather than matching the
    // filler.
    if (k == 0) return false;
    if (k == kind) return true;
  }
  return false;
}
}  // namespace

int msgtest_result_kind(int32_t msg) { return find_kind(kResultKinds, msg); }

// Number 0 has to be turned away before the search, since the table holds pairs for it and would
// otherwise answer 52.
int msgtest_param_row_kind(int32_t msg) { return msg == 0 ? 0 : find_kind(kParamRows, msg); }

// Writes to out without a bound, so the caller must give room for five entries, the number of
// distinct families (0 to 4) in the table. Message 1378 is kind 5 and fills all five, in the order
// 1, 0, 3, 2, 4.
int msgtest_result_families(int32_t msg, int* out) {
  const int kind = msgtest_result_kind(msg);
  int count = 0;
  // An unknown message leaves out untouched. A known kind can also end with a count of 0: message
  // 1340 is kind 18, which no family lists.
  if (kind == 0) return 0;
  for (const ResultFamily& r : kResultFamilies) {
    if (r.family < 0) break;
    if (!holds(r, kind)) continue;
    bool seen = false;
    // Compares only the entries already written; the rest of out may be uninitialised.
    for (int i = 0; i < count; ++i) seen = seen || out[i] == r.family;
    if (!seen) out[count++] = r.family;
  }
  return count;
}
