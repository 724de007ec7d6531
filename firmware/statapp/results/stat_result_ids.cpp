// The result ids of the result-line screen and their label messages, in the
// order the screen's table keeps them.
#include "firmware/statapp/results/stat_results.h"
#include "registry/message_ids.h"

namespace {
struct ResultLabel {
  uint32_t id;
  int32_t message;
};
// The entries do not follow the ids strictly: 3 stands between 14 and 15, and 43 and 44 have no
// entry. An id therefore cannot serve as an index and has to be searched for.
constexpr ResultLabel kResultLabels[] = {
    {1, MSG_STAT_MU},      {2, MSG_STAT_MU1},     {4, MSG_STAT_Z},      {5, MSG_STAT_P},      {6, MSG_STAT_XBAR},
    {7, MSG_STAT_XBAR1},   {8, MSG_STAT_XBAR2},   {9, MSG_STAT_SX},     {10, MSG_STAT_SX1},   {11, MSG_STAT_SX2},
    {12, MSG_STAT_N},      {13, MSG_STAT_N1},     {14, MSG_STAT_N2},    {3, MSG_STAT_PROP},   {15, MSG_STAT_PHAT},
    {16, MSG_STAT_PHAT1},  {17, MSG_STAT_PHAT2},  {18, MSG_STAT_X},     {19, MSG_STAT_LOWER}, {20, MSG_STAT_UPPER},
    {21, MSG_STAT_DF},     {22, MSG_STAT_SIGMA1}, {23, MSG_STAT_F},     {24, MSG_STAT_CHI2},  {25, MSG_STAT_BETA},
    {26, MSG_STAT_T},      {27, MSG_STAT_A},      {28, MSG_STAT_B},     {29, MSG_STAT_SE},    {30, MSG_STAT_R},
    {31, MSG_STAT_R2},     {32, MSG_STAT_P1},     {33, MSG_STAT_Z_LOW}, {34, MSG_STAT_Z_UP},  {35, MSG_STAT_T_LOW},
    {36, MSG_STAT_T_UP},   {37, MSG_STAT_SP},     {38, MSG_STAT_X_LOW}, {39, MSG_STAT_X_UP},  {40, MSG_STAT_XINV},
    {41, MSG_STAT_X_1INV}, {42, MSG_STAT_X_2INV}, {45, MSG_STAT_CNTRB},
};
// Ids 1 to 42 and 45 make 43 entries. The check catches a dropped or added entry, but not a
// repeated id.
static_assert(sizeof kResultLabels / sizeof kResultLabels[0] == 43);
}  // namespace

// Compares ids from the start and takes the first match; 43 runs through the table and gives 0,
// for which the result screen draws no label.
int32_t stat_result_label(uint32_t id) {
  for (const ResultLabel& r : kResultLabels)
    if (r.id == id) return r.message;
  return 0;
}
