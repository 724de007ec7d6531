// The SETUP screens' data: which items each application shows, what each
// item shows for its byte's values, its function keys and the value that
// each plain option code stores. Value texts share a message where two
// items show the same word (On/Off, None, List).
#include "firmware/system_screens/setupscreen/setup_items.h"

#include "registry/message_ids.h"

namespace {
const uint8_t kRovuv[] = {83, 23, 87, 24, 25, 26, 19, 42, 27, 28, 29, 30, 43, 95};
const uint8_t kStat[] = {32, 45, 46, 81, 87, 24, 33, 44, 88, 86, 19, 42, 27, 28, 29, 30, 43, 92};
const uint8_t kGraph[] = {83, 25, 93, 33, 34, 35, 26, 44, 88, 86, 19, 42, 27, 28, 29, 30, 43};
const uint8_t kDyna[] = {83, 36, 84, 85, 25, 33, 44, 19, 42, 28, 29, 30};
const uint8_t kRecur[] = {83, 37, 25, 33, 49, 87, 35, 44, 88, 86, 19, 42, 27, 28, 29, 43};
const uint8_t kEqua[] = {83, 87, 24, 19, 42, 43};
const uint8_t kProg[] = {24};
const uint8_t kCas[] = {19, 41, 43};
const uint8_t kAlgebra[] = {43};
const uint8_t kTutor[] = {0};
const uint8_t kConics[] = {24, 25, 33, 38, 44, 88, 86, 19, 42, 27, 28, 29, 30, 43};
const uint8_t kLink[] = {66};
const uint8_t kSystem[] = {0};
const uint8_t kMat[] = {87, 24, 19, 42, 43};
const uint8_t kSsheet[] = {78, 79, 80, 32, 45, 87, 24, 33, 44, 88, 86, 19, 42, 27, 28, 29, 30, 43, 92};
const uint8_t kTable[] = {83, 47, 33, 49, 87, 35, 26, 44, 88, 86, 19, 42, 27, 28, 29, 30, 43};
const uint8_t kFinance[] = {39, 40, 94, 90, 44, 30, 43};
const uint8_t kNotr[] = {46, 81, 87, 24, 19, 42, 43, 95};
const uint8_t kText[] = {24};
const uint8_t kList[] = {46, 81};
const uint8_t kAll[] = {23, 24, 25, 26, 19, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 66, 78, 79, 80, 81, 84, 85, 86, 87, 88, 90, 93, 94, 92, 83, 95, 91};
}  // namespace

// One list, one item a line.
// clang-format off
const SetupItemList kSetupItemLists[kSetupListCount] = {
    {"@ROVUV", kRovuv, 14},
    {"@STAT", kStat, 18},
    {"@GRAPH", kGraph, 17},
    {"@DYNA", kDyna, 12},
    {"@RECUR", kRecur, 16},
    {"@EQUA", kEqua, 6},
    {"@PROG", kProg, 1},
    {"@CAS", kCas, 3},
    {"@ALGEBRA", kAlgebra, 1},
    {"@TUTOR", kTutor, 0},
    {"@CONICS", kConics, 14},
    {"@LINK", kLink, 1},
    {"@SYSTEM", kSystem, 0},
    {"@MAT", kMat, 5},
    {"@SSHEET", kSsheet, 19},
    {"@TABLE", kTable, 17},
    {"@FINANCE", kFinance, 7},
    {"@NOTR", kNotr, 8},
    {"@TEXT", kText, 1},
    {"@LIST", kList, 2},
    {"All", kAll, 43},
};

const SetupItemDef kSetupItems[kSetupItemCount] = {
    {19, MSG_SETUP_ANGLE, SETUP_SHOW_LIST, 3, {{0, MSG_SETUP_DEG}, {1, MSG_SETUP_RAD}, {2, MSG_SETUP_GRA}}, 3, {{1, 1271}, {2, 1272}, {3, 1273}}},
    {23, MSG_SETUP_MODE, SETUP_SHOW_LIST, 5, {{0, MSG_SETUP_COMP}, {9, MSG_SETUP_DEC}, {15, MSG_SETUP_HEX}, {1, MSG_SETUP_BIN}, {7, MSG_SETUP_OCT}}, 5, {{4, 1274}, {5, 1275}, {6, 1276}, {7, 1277}, {8, 1278}}},
    {24, MSG_SETUP_FUNC_TYPE, SETUP_SHOW_LIST, 12, {{0, MSG_SETUP_Y_EQUALS}, {1, MSG_SETUP_R_EQUALS}, {2, MSG_FUNC_PARAM}, {3, MSG_SETUP_X_EQUALS}, {4, MSG_SETUP_Y_GREATER}, {5, MSG_SETUP_Y_LESS}, {6, MSG_SETUP_Y_GREATER_EQUAL}, {7, MSG_SETUP_Y_LESS_EQUAL}, {8, MSG_SETUP_X_GREATER}, {9, MSG_SETUP_X_LESS}, {10, MSG_SETUP_X_GREATER_EQUAL}, {11, MSG_SETUP_X_LESS_EQUAL}}, 12, {{9, 1279}, {10, 1280}, {11, 1281}, {12, 1282}, {13, 1283}, {14, 1284}, {15, 1285}, {16, 1286}, {17, 1287}, {18, 1288}, {19, 1289}, {20, 1290}}},
    {25, MSG_SETUP_DRAW_TYPE, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_CONNECT}, {1, MSG_SETUP_PLOT}}, 2, {{21, 1291}, {22, 358}}},
    {26, MSG_SETUP_DERIVATIVE, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{23, 480}, {24, 422}}},
    {27, MSG_SETUP_COORD, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{25, 480}, {26, 422}}},
    {28, MSG_SETUP_GRID, SETUP_SHOW_LIST, 3, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {3, MSG_SETUP_LINE}}, 3, {{27, 480}, {28, 422}, {29, 666}}},
    {29, MSG_SETUP_AXES, SETUP_SHOW_LIST, 3, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {3, MSG_SETUP_SCALE}}, 3, {{30, 480}, {31, 422}, {32, 1292}}},
    {30, MSG_SETUP_LABEL, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{33, 480}, {34, 422}}},
    {32, MSG_SETUP_STAT_WIND, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_AUTO}, {1, MSG_SETUP_MANUAL}}, 2, {{35, 492}, {36, 1293}}},
    {33, MSG_SETUP_GRAPH_FUNC, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{37, 480}, {38, 422}}},
    {34, MSG_SETUP_DUAL_SCREEN, SETUP_SHOW_LIST, 4, {{0, MSG_SETUP_G_PLUS_G}, {1, MSG_SETUP_G_TO_T}, {2, MSG_SETUP_T_PLUS_G}, {3, MSG_SETUP_OFF}}, 3, {{39, 1294}, {40, 1295}, {41, 422}}},
    {35, MSG_SETUP_SIMUL_GRAPH, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{44, 480}, {45, 422}}},
    {36, MSG_SETUP_DYNAMIC_TYPE, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_CONT}, {1, MSG_SETUP_STOP}}, 2, {{46, 1296}, {47, 1297}}},
    {37, MSG_SETUP_SIGMA_DISPLAY, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{48, 480}, {49, 422}}},
    {38, MSG_SETUP_SLOPE, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{50, 480}, {51, 422}}},
    {39, MSG_SETUP_PAYMENT, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_BEGIN}, {1, MSG_SETUP_END}}, 2, {{52, 1298}, {53, 1299}}},
    {40, MSG_SETUP_DATE_MODE, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_365}, {1, MSG_SETUP_360}}, 2, {{54, 1355}, {55, 1301}}},
    {41, MSG_SETUP_ANSWER_TYPE, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_REAL}, {1, MSG_SETUP_COMPLEX}}, 2, {{57, 1302}, {58, 1303}}},
    {42, MSG_SETUP_COMPLEX_MODE, SETUP_SHOW_LIST, 3, {{0, MSG_SETUP_REAL}, {1, MSG_SETUP_A_PLUS_BI}, {2, MSG_SETUP_R_ANGLE_THETA}}, 3, {{59, 1302}, {60, 1304}, {61, 1305}}},
    {43, MSG_SETUP_DISPLAY, SETUP_SHOW_DISPLAY, 0, {}, 4, {{62, 1306}, {63, 1307}, {64, 1248}, {65, 1308}}},
    {44, MSG_BACKGROUND, SETUP_SHOW_BACKGROUND, 1, {{0, MSG_SETUP_NONE}}, 3, {{56, 1309}, {67, 1310}, {121, 945}}},
    {45, MSG_SETUP_RESID_LIST, SETUP_SHOW_LIST_NUMBER, 1, {{0, MSG_SETUP_NONE}}, 2, {{66, 1309}, {69, 1311}}},
    {46, MSG_SETUP_LIST_FILE, SETUP_SHOW_FILE_NUMBER, 0, {}, 1, {{70, 1312}}},
    {47, MSG_SETUP_VARIABLE, SETUP_SHOW_LIST_NUMBER, 1, {{0, MSG_SETUP_RANGE}}, 2, {{68, 1313}, {72, 1311}}},
    {49, MSG_SETUP_DUAL_SCREEN, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_T_PLUS_G}, {1, MSG_SETUP_OFF}}, 2, {{39, 1314}, {74, 422}}},
    {66, MSG_SETUP_H_COPY, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_DIRECT}, {1, MSG_SETUP_MEMORY}}, 2, {{71, 1315}, {73, 1316}}},
    {78, MSG_SETUP_AUTO_CALC, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{75, 480}, {76, 422}}},
    {79, MSG_SETUP_SHOW_CELL, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_FORMULA}, {1, MSG_SETUP_VALUE}}, 2, {{77, 1317}, {78, 1318}}},
    {80, MSG_SETUP_MOVE, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_LOWER}, {1, MSG_SETUP_RIGHT}}, 2, {{79, 1319}, {80, 1320}}},
    {81, MSG_SETUP_SUB_NAME, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{81, 480}, {82, 422}}},
    {83, MSG_SETUP_INPUT_OUTPUT, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_MATH}, {1, MSG_SETUP_LINEAR}}, 2, {{83, 1321}, {84, 666}}},
    {84, MSG_SETUP_LOCUS, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2, {{85, 480}, {86, 422}}},
    {85, MSG_SETUP_Y_DRAW_SPEED, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_NORM}, {1, MSG_SETUP_HIGH}}, 2, {{87, 1248}, {88, 1322}}},
    {86, MSG_SETUP_SKETCH_LINE, SETUP_SHOW_LIST, 5, {{0, MSG_STYLE_NORM}, {1, MSG_STYLE_THICK}, {2, MSG_STYLE_BROKEN}, {3, MSG_STYLE_DOT}, {4, MSG_STYLE_THIN}}, 5, {{89, 1248}, {90, 1323}, {91, 1324}, {92, 1325}, {93, 1326}}},
    {87, MSG_SETUP_FRAC_RESULT, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_D_C}, {1, MSG_SETUP_AB_C}}, 2, {{94, 1327}, {95, 1328}}},
    {88, MSG_PLOT_LINE_COLOR, SETUP_SHOW_LIST, 8, {{0, MSG_COLOUR_BLACK}, {1, MSG_COLOUR_BLUE}, {2, MSG_COLOUR_GREEN}, {3, MSG_COLOUR_CYAN}, {4, MSG_COLOUR_RED}, {5, MSG_COLOUR_MAGENTA}, {6, MSG_COLOUR_YELLOW}, {7, MSG_COLOUR_WHITE}}, 1, {{110, 1329}}},
    {90, MSG_SETUP_GRAPH_COLOR, SETUP_SHOW_LIST, 8, {{0, MSG_COLOUR_BLACK}, {1, MSG_COLOUR_BLUE}, {2, MSG_COLOUR_GREEN}, {3, MSG_COLOUR_CYAN}, {4, MSG_COLOUR_RED}, {5, MSG_COLOUR_MAGENTA}, {6, MSG_COLOUR_YELLOW}, {7, MSG_COLOUR_WHITE}}, 1, {{110, 1329}}},
    {91, MSG_SETUP_SYNTAX_HELP, SETUP_SHOW_LIST, 2, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 0, {}},
    {92, MSG_SETUP_Q1Q3_TYPE, SETUP_SHOW_OTHER_SECOND, 2, {{0, MSG_SETUP_STD}, {1, MSG_SETUP_ON_DATA}}, 2, {{96, 1349}, {97, 1350}}},
    {93, MSG_SETUP_INEQ_TYPE, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_INTSECT}, {1, MSG_SETUP_UNION}}, 2, {{98, 1351}, {99, 1352}}},
    {94, MSG_SETUP_PERIODS_YR, SETUP_SHOW_LIST, 2, {{0, MSG_SETUP_ANNUAL}, {1, MSG_SETUP_SEMI}}, 2, {{100, 1353}, {101, 1354}}},
    {95, MSG_SETUP_SIMPLIFY, SETUP_SHOW_OTHER_SECOND, 2, {{0, MSG_SETUP_AUTO}, {1, MSG_SETUP_MANUAL}}, 2, {{102, 492}, {103, 1293}}},
};
// clang-format on

// Indexed by option code; 255 where the code has handling of its own.
const uint8_t kSetupOptionValues[kSetupOptionCodes] = {
    255, 0, 1, 2, 0, 9, 15, 1, 7, 0, 1, 2, 3, 4, 5, 6,
    7, 8, 9, 10, 11, 0, 1, 0, 1, 0, 1, 0, 1, 3, 0, 1,
    3, 0, 1, 0, 1, 0, 1, 255, 255, 255, 255, 255, 0, 1, 0, 1,
    0, 1, 0, 1, 0, 1, 0, 1, 0, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 0, 255, 0, 255, 255, 0, 255, 1, 255, 0, 1, 0, 1, 0,
    1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 4, 0, 1,
    0, 1, 0, 1, 0, 1, 0, 1, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
};
