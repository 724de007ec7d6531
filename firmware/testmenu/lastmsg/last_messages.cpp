// The last-message runs, one list of message numbers a language.
#include "firmware/testmenu/lastmsg/last_messages.h"

#include <iterator>

#include "firmware/testmenu/msgframe/msgframe.h"

namespace {
// Keeps one list of message numbers for each of seven display languages and plays a list through
// msgtest_show_id. test_last_messages asks test_last_message_run for the row of its language and
// walks that row's numbers in array order. The language itself is not switched here: run_last_key
// calls msg_set_language before it starts a run.
constexpr int32_t kEnglish[] = {499, 622, 625, 626, 668, 1358};
constexpr int32_t kSpanish[] = {37,  38,  149,  150,  173,  272,  273,  342,  430,  434,  435,  460,
                                461, 464, 498,  500,  720,  721,  729,  730,  820,  876,  877,  940,
                                942, 945, 1584, 1592, 1649, 1671, 1689, 1878, 1911, 1972, 2037, 2144};
// 1767 and 1768 stand twice: the second of each shows nothing.
constexpr int32_t kGerman[] = {10,   193,  194,  237,  303,  330,  336,  339,  341,  346,  353,  363,  379,  463,  464,
                               483,  499,  500,  511,  512,  515,  523,  528,  546,  547,  574,  642,  651,  656,  670,
                               691,  692,  695,  717,  742,  900,  1092, 1232, 1568, 1592, 1617, 1618, 1655, 1681, 1766,
                               1767, 1767, 1768, 1768, 1905, 1937, 1941, 1942, 1972, 1983, 2048, 2145};
constexpr int32_t kFrench[] = {37,   38,   71,   206,  272,  273,  289,  297,  337,  342,  345,  346,  379,
                               430,  479,  483,  498,  500,  603,  617,  619,  694,  820,  876,  877,  883,
                               920,  1097, 1574, 1584, 1618, 1691, 1719, 1727, 1728, 1905, 1918, 1919, 1920,
                               1921, 1923, 1924, 1925, 1959, 1964, 1965, 1966, 1967, 2169};
constexpr int32_t kPortuguese[] = {6,   17,  21,  36,  37,  62,  63,  64,  65,   66,   71,   72,   104,  148,
                                   173, 244, 304, 339, 345, 366, 375, 391, 465,  468,  498,  499,  500,  593,
                                   639, 640, 641, 746, 747, 820, 879, 898, 1766, 2182, 2185, 2186, 2187, 2188};
constexpr int32_t kChinese[] = {19, 62, 63, 64, 65, 66, 304, 820, 1021, 1113, 1116, 1578, 1591, 1592, 1658};
constexpr int32_t kRussian[] = {25,  26,  27,  28,  29,  30,  31,  32,  46,  62,  63,  64,  65,  82,  101, 122,
                                123, 149, 150, 151, 177, 182, 183, 185, 209, 223, 261, 264, 265, 266, 268, 271,
                                288, 296, 297, 298, 306, 336, 338, 341, 348, 357, 463, 464, 465, 466, 467, 468,
                                469, 509, 514, 519, 520, 521, 522, 526, 537, 566, 567, 615, 617, 647, 648, 651,
                                652, 665, 675, 694, 698, 699, 700, 708, 717, 742, 746, 809, 820, 897, 898};

// Rows are matched by their first field, not by position: Russian is the seventh row but has
// language index 7. std::size takes the counts from the arrays, so adding a number to a list needs
// no second edit.
constexpr LastMessageRun kRuns[] = {
    {0, kEnglish, static_cast<int>(std::size(kEnglish))},       {1, kSpanish, static_cast<int>(std::size(kSpanish))},
    {2, kGerman, static_cast<int>(std::size(kGerman))},         {3, kFrench, static_cast<int>(std::size(kFrench))},
    {4, kPortuguese, static_cast<int>(std::size(kPortuguese))}, {5, kChinese, static_cast<int>(std::size(kChinese))},
    {7, kRussian, static_cast<int>(std::size(kRussian))},
};
}  // namespace

// Searches the rows in turn and returns a pointer into the constant table, which stays valid for
// the whole program and must not be freed. Index 6 matches no row and falls through to null.
const LastMessageRun* test_last_message_run(int language) {
  for (const LastMessageRun& r : kRuns)
    if (r.language == language) return &r;
  return nullptr;
}

void test_last_messages(int language) {
  const LastMessageRun* run = test_last_message_run(language);
  if (!run) return;
  // A number that stands twice in a list is passed on twice; nothing is filtered.
  for (int i = 0; i < run->count; ++i) msgtest_show_id(run->ids[i]);
}
