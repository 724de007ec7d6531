// The 41 statistics commands by code and title message, in the order of the
// list editor's TEST, INTR and DIST menus.
#include "firmware/stat/params/stat_params.h"
#include "registry/message_ids.h"

// Pairs each statistics command code with the message of its title, and looks a title up by code.
// The rows follow menu order, not code order (50 comes after 59, and 82 stands between 50 and 51),
// so a code cannot serve as an index. The array's size is fixed by kStatCommandCount: a row too
// many does not compile, while a row too few leaves a zero entry at the end, so the count and the
// rows must change together.
const StatCommandTitle kStatCommandTitles[kStatCommandCount] = {
    // tests
    {53, MSG_STAT_TITLE_1_SAMPLE_ZTEST},
    {54, MSG_STAT_TITLE_2_SAMPLE_ZTEST},
    {55, MSG_STAT_TITLE_1_PROP_ZTEST},
    {56, MSG_STAT_TITLE_2_PROP_ZTEST},
    {57, MSG_STAT_TITLE_1_SAMPLE_TTEST},
    {58, MSG_STAT_TITLE_2_SAMPLE_TTEST},
    {59, MSG_STAT_TITLE_LINEARREG_TTEST},
    // chi-square, F, ANOVA
    {50, MSG_STAT_TITLE_CHI2_TEST},
    {82, MSG_STAT_TITLE_CHI2GOF_TEST},
    {51, MSG_STAT_TITLE_2_SAMPLE_FTEST},
    {52, MSG_STAT_TITLE_ANOVA},
    // intervals
    {61, MSG_STAT_TITLE_1_SAMPLE_ZINTERVAL},
    {62, MSG_STAT_TITLE_2_SAMPLE_ZINTERVAL},
    {63, MSG_STAT_TITLE_1_PROP_ZINTERVAL},
    {64, MSG_STAT_TITLE_2_PROP_ZINTERVAL},
    {65, MSG_STAT_TITLE_1_SAMPLE_TINTERVAL},
    {66, MSG_STAT_TITLE_2_SAMPLE_TINTERVAL},
    // distributions
    {67, MSG_STAT_TITLE_NORMAL_P_D},
    {68, MSG_STAT_TITLE_NORMAL_C_D},
    {69, MSG_STAT_TITLE_INVERSE_NORMAL},
    {70, MSG_STAT_TITLE_STUDENT_T_P_D},
    {71, MSG_STAT_TITLE_STUDENT_T_C_D},
    {72, MSG_STAT_TITLE_CHI2_P_D},
    {73, MSG_STAT_TITLE_CHI2_C_D},
    {74, MSG_STAT_TITLE_F_P_D},
    {75, MSG_STAT_TITLE_F_C_D},
    {76, MSG_STAT_TITLE_BINOMIAL_P_D},
    {77, MSG_STAT_TITLE_BINOMIAL_C_D},
    {78, MSG_STAT_TITLE_POISSON_P_D},
    {79, MSG_STAT_TITLE_POISSON_C_D},
    {80, MSG_STAT_TITLE_GEOMETRIC_P_D},
    {81, MSG_STAT_TITLE_GEOMETRIC_C_D},
    // inverses, hypergeometric
    {90, MSG_STAT_TITLE_INVERSE_STUDENT_T},
    {91, MSG_STAT_TITLE_INVERSE_CHI2},
    {92, MSG_STAT_TITLE_INVERSE_F},
    {93, MSG_STAT_TITLE_INVERSE_BINOMIAL},
    {94, MSG_STAT_TITLE_INVERSE_POISSON},
    {95, MSG_STAT_TITLE_INVERSE_GEOMETRIC},
    {96, MSG_STAT_TITLE_HYPERGEOMETRIC_P_D},
    {97, MSG_STAT_TITLE_HYPERGEOMETRIC_C_D},
    {98, MSG_STAT_TITLE_INVERSE_HYPERGEO},
};

// Scans from the top and takes the first match: 82 is found in the ninth row.
uint32_t stat_command_title(uint32_t code) {
  for (const auto& c : kStatCommandTitles)
    if (c.code == code) return c.title;
  // Codes in the gaps, such as 60 or 83 to 89, end here; 0 stands for no title.
  return 0;
}
