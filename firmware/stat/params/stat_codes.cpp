// The 41 statistics commands by code and title message, in the order of the
// list editor's TEST, INTR and DIST menus.
#include "firmware/stat/params/stat_params.h"

const StatCommandTitle kStatCommandTitles[kStatCommandCount] = {
    {53, 253}, {54, 254}, {55, 255}, {56, 256}, {57, 257}, {58, 258}, {59, 259},  // tests
    {50, 260}, {82, 810}, {51, 261}, {52, 262},                                   // chi-square, F, ANOVA
    {61, 263}, {62, 264}, {63, 265}, {64, 266}, {65, 267}, {66, 268},             // intervals
    {67, 269}, {68, 270}, {69, 271}, {70, 272}, {71, 273}, {72, 274}, {73, 275},  // distributions
    {74, 276}, {75, 277}, {76, 278}, {77, 279}, {78, 280}, {79, 281}, {80, 282},
    {81, 283}, {90, 796}, {91, 797}, {92, 798}, {93, 799}, {94, 800}, {95, 801},  // inverses, hypergeometric
    {96, 802}, {97, 803}, {98, 804},
};

uint32_t stat_command_title(uint32_t code) {
  for (const auto& c : kStatCommandTitles)
    if (c.code == code) return c.title;
  return 0;
}
