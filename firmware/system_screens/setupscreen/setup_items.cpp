// The SETUP screens' data: which items each application shows, what each
// item shows for its byte's values, its function keys and the value that
// each plain option code stores. Value texts share a message where two
// items show the same word (On/Off, None, List).
#include "firmware/system_screens/setupscreen/setup_items.h"

namespace {
// Each array's length is written out again by hand in kSetupItemLists, here 14. An item added
// without raising that count stays out of the list, and a count above the array's length lets a
// reader run past its end. Every item also needs an entry in kSetupItems, or setup_item_def
// returns null for it.
const SetupByte kRovuv[] = {SETUP_INPUT_MODE,     SETUP_BASE_MODE,      SETUP_FRACTION, SETUP_GRAPH_TYPE,
                            SETUP_DRAW_TYPE,      SETUP_DERIVATIVE,     SETUP_ANGLE,    SETUP_COMPLEX,
                            SETUP_COORD,          SETUP_GRID,           SETUP_AXES,     SETUP_LABEL,
                            SETUP_DISPLAY_FORMAT, SETUP_FRACTION_ADJUST};
// SETUP_BACKGROUND does not follow the plain value scheme throughout: code 56 stores 0, while
// codes 67 and 121 open the picture browser. A picture whose list index is 1 to 20, chosen through
// 67, stores that index; any other stored picture gives 21.
const SetupByte kStat[] = {SETUP_STAT_WIND,      SETUP_RESID_LIST,   SETUP_LIST_FILE,  SETUP_SUB_NAME,
                           SETUP_FRACTION,       SETUP_GRAPH_TYPE,   SETUP_GRAPH_FUNC, SETUP_BACKGROUND,
                           SETUP_PLOT_COLOUR,    SETUP_SKETCH_LINE,  SETUP_ANGLE,      SETUP_COMPLEX,
                           SETUP_COORD,          SETUP_GRID,         SETUP_AXES,       SETUP_LABEL,
                           SETUP_DISPLAY_FORMAT, SETUP_QUARTILE_RULE};
// The one application list with SETUP_DUAL_SCREEN. Switching the dual screen off here (code 41)
// stores 3 in that byte and also 1 in SETUP_TABLE_DUAL, which this list does not show, and clears
// flag 0x40 of graph functions 1-20.
const SetupByte kGraph[] = {
    SETUP_INPUT_MODE, SETUP_DRAW_TYPE,  SETUP_INEQ_TYPE,   SETUP_GRAPH_FUNC,  SETUP_DUAL_SCREEN,   SETUP_SIMUL_GRAPH,
    SETUP_DERIVATIVE, SETUP_BACKGROUND, SETUP_PLOT_COLOUR, SETUP_SKETCH_LINE, SETUP_ANGLE,         SETUP_COMPLEX,
    SETUP_COORD,      SETUP_GRID,       SETUP_AXES,        SETUP_LABEL,       SETUP_DISPLAY_FORMAT};
// SETUP_DYNAMIC_TYPE, SETUP_LOCUS and SETUP_DRAW_SPEED belong to no other application list. Their
// keys are plain codes: 88, for example, stores 1 as the draw speed.
const SetupByte kDyna[] = {SETUP_INPUT_MODE, SETUP_DYNAMIC_TYPE, SETUP_LOCUS,      SETUP_DRAW_SPEED,
                           SETUP_DRAW_TYPE,  SETUP_GRAPH_FUNC,   SETUP_BACKGROUND, SETUP_ANGLE,
                           SETUP_COMPLEX,    SETUP_GRID,         SETUP_AXES,       SETUP_LABEL};
// SETUP_TABLE_DUAL stands here without SETUP_DUAL_SCREEN, yet the two bytes stay linked: code 74
// stores 1 in the table byte and 3 in the dual-screen byte, so both read as off.
const SetupByte kRecur[] = {SETUP_INPUT_MODE,  SETUP_SIGMA_DISPLAY, SETUP_DRAW_TYPE,   SETUP_GRAPH_FUNC,
                            SETUP_TABLE_DUAL,  SETUP_FRACTION,      SETUP_SIMUL_GRAPH, SETUP_BACKGROUND,
                            SETUP_PLOT_COLOUR, SETUP_SKETCH_LINE,   SETUP_ANGLE,       SETUP_COMPLEX,
                            SETUP_COORD,       SETUP_GRID,          SETUP_AXES,        SETUP_DISPLAY_FORMAT};
// The SETUP_COMPLEX keys also write SETUP_ANSWER_TYPE, which is not on this list: code 61 stores 2
// in the complex byte and 1 in the answer type.
const SetupByte kEqua[] = {SETUP_INPUT_MODE, SETUP_FRACTION, SETUP_GRAPH_TYPE,
                           SETUP_ANGLE,      SETUP_COMPLEX,  SETUP_DISPLAY_FORMAT};
// The only item has twelve keys, so its function-key bar takes three pages of four. Codes 9 to 20
// store 0 to 11.
const SetupByte kProg[] = {SETUP_GRAPH_TYPE};
// SETUP_ANSWER_TYPE carries SETUP_COMPLEX along although that item is not listed here. With the
// complex byte at 2, code 58 sets both bytes to 1, so the earlier complex form is lost.
const SetupByte kCas[] = {SETUP_ANGLE, SETUP_ANSWER_TYPE, SETUP_DISPLAY_FORMAT};
// The display format packs its mode and digits into the low seven bits and the Eng switch into
// 0x80. Fix with 4 digits stores 0x24, or 0xA4 when Eng is on; Norm then clears the low bits to
// 0x00 or 0x80, and a second Norm gives 0x10 or 0x90.
const SetupByte kAlgebra[] = {SETUP_DISPLAY_FORMAT};
// SETUP_SLOPE appears in no other application list; its codes 50 and 51 store 0 for on and 1 for
// off, the order the On/Off items share.
const SetupByte kConics[] = {SETUP_GRAPH_TYPE, SETUP_DRAW_TYPE,     SETUP_GRAPH_FUNC,  SETUP_SLOPE,
                             SETUP_BACKGROUND, SETUP_PLOT_COLOUR,   SETUP_SKETCH_LINE, SETUP_ANGLE,
                             SETUP_COMPLEX,    SETUP_COORD,         SETUP_GRID,        SETUP_AXES,
                             SETUP_LABEL,      SETUP_DISPLAY_FORMAT};
// The two keys of this item have codes 71 and 73, which store 0 and 1. Code 72 between them is the
// list-number prompt of SETUP_VARIABLE, so codes of one item need not be consecutive.
const SetupByte kLink[] = {SETUP_HCOPY};
// The same items as kEqua without SETUP_INPUT_MODE.
const SetupByte kMat[] = {SETUP_FRACTION, SETUP_GRAPH_TYPE, SETUP_ANGLE, SETUP_COMPLEX, SETUP_DISPLAY_FORMAT};
// Three spreadsheet items followed by those of kStat, in the same order, without SETUP_LIST_FILE
// and SETUP_SUB_NAME: 3 + 18 - 2 = 19 entries.
const SetupByte kSsheet[] = {SETUP_AUTO_CALC,  SETUP_SHOW_CELL,      SETUP_CELL_MOVE,    SETUP_STAT_WIND,
                             SETUP_RESID_LIST, SETUP_FRACTION,       SETUP_GRAPH_TYPE,   SETUP_GRAPH_FUNC,
                             SETUP_BACKGROUND, SETUP_PLOT_COLOUR,    SETUP_SKETCH_LINE,  SETUP_ANGLE,
                             SETUP_COMPLEX,    SETUP_COORD,          SETUP_GRID,         SETUP_AXES,
                             SETUP_LABEL,      SETUP_DISPLAY_FORMAT, SETUP_QUARTILE_RULE};
// SETUP_VARIABLE holds 0 for its fixed text, stored by code 68, or a list number from 1 to 26
// asked for by code 72. Cancelling that prompt leaves the byte as it was.
const SetupByte kTable[] = {
    SETUP_INPUT_MODE, SETUP_VARIABLE,   SETUP_GRAPH_FUNC,  SETUP_TABLE_DUAL,  SETUP_FRACTION,      SETUP_SIMUL_GRAPH,
    SETUP_DERIVATIVE, SETUP_BACKGROUND, SETUP_PLOT_COLOUR, SETUP_SKETCH_LINE, SETUP_ANGLE,         SETUP_COMPLEX,
    SETUP_COORD,      SETUP_GRID,       SETUP_AXES,        SETUP_LABEL,       SETUP_DISPLAY_FORMAT};
// The colour item here is SETUP_GRAPH_COLOUR, a separate byte from the SETUP_PLOT_COLOUR of the
// graphing lists. Both use code 110, which works because setup_apply_option receives the item
// along with the code.
const SetupByte kFinance[] = {SETUP_PAYMENT,    SETUP_DATE_MODE, SETUP_PERIODS_PER_YEAR, SETUP_GRAPH_COLOUR,
                              SETUP_BACKGROUND, SETUP_LABEL,     SETUP_DISPLAY_FORMAT};
// SETUP_FRACTION_ADJUST shows its second text for any nonzero byte, unlike most items, which fall
// back to the first text for an unlisted value.
const SetupByte kNotr[] = {SETUP_LIST_FILE, SETUP_SUB_NAME, SETUP_FRACTION,       SETUP_GRAPH_TYPE,
                           SETUP_ANGLE,     SETUP_COMPLEX,  SETUP_DISPLAY_FORMAT, SETUP_FRACTION_ADJUST};
// Equal in content to kProg but a separate array, so either application's list can change without
// touching the other.
const SetupByte kText[] = {SETUP_GRAPH_TYPE};
// SETUP_LIST_FILE has no plain code: its single key, 70, asks for a number from 1 to 6 and stores
// it as typed.
const SetupByte kList[] = {SETUP_LIST_FILE, SETUP_SUB_NAME};
// Holds each item of kSetupItems once, so its 43 entries match kSetupItemCount and a new item
// belongs in both. SETUP_SYNTAX_HELP is reachable through this list alone and has no function
// keys.
const SetupByte kAll[] = {SETUP_BASE_MODE,     SETUP_GRAPH_TYPE,   SETUP_DRAW_TYPE,
                          SETUP_DERIVATIVE,    SETUP_ANGLE,        SETUP_COORD,
                          SETUP_GRID,          SETUP_AXES,         SETUP_LABEL,
                          SETUP_STAT_WIND,     SETUP_GRAPH_FUNC,   SETUP_DUAL_SCREEN,
                          SETUP_SIMUL_GRAPH,   SETUP_DYNAMIC_TYPE, SETUP_SIGMA_DISPLAY,
                          SETUP_SLOPE,         SETUP_PAYMENT,      SETUP_DATE_MODE,
                          SETUP_ANSWER_TYPE,   SETUP_COMPLEX,      SETUP_DISPLAY_FORMAT,
                          SETUP_BACKGROUND,    SETUP_RESID_LIST,   SETUP_LIST_FILE,
                          SETUP_VARIABLE,      SETUP_TABLE_DUAL,   SETUP_HCOPY,
                          SETUP_AUTO_CALC,     SETUP_SHOW_CELL,    SETUP_CELL_MOVE,
                          SETUP_SUB_NAME,      SETUP_LOCUS,        SETUP_DRAW_SPEED,
                          SETUP_SKETCH_LINE,   SETUP_FRACTION,     SETUP_PLOT_COLOUR,
                          SETUP_GRAPH_COLOUR,  SETUP_INEQ_TYPE,    SETUP_PERIODS_PER_YEAR,
                          SETUP_QUARTILE_RULE, SETUP_INPUT_MODE,   SETUP_FRACTION_ADJUST,
                          SETUP_SYNTAX_HELP};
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
    {"@TUTOR", nullptr, 0},
    {"@CONICS", kConics, 14},
    {"@LINK", kLink, 1},
    {"@SYSTEM", nullptr, 0},
    {"@MAT", kMat, 5},
    {"@SSHEET", kSsheet, 19},
    {"@TABLE", kTable, 17},
    {"@FINANCE", kFinance, 7},
    {"@NOTR", kNotr, 8},
    {"@TEXT", kText, 1},
    {"@LIST", kList, 2},
    {"All", kAll, 43},
};

// Each row gives the item, its name message, the way its value is shown, the value texts with
// their count, and the keys with theirs. setup_item_def searches by item, so row order is free,
// but the counts must match the braces because unused slots are zero. Values and keys meet only
// through kSetupOptionValues: for SETUP_BASE_MODE, code 6 stores 15, which message 962 shows.
// Stored values may have gaps, as in SETUP_GRID, where codes 27, 28 and 29 store 0, 1 and 3. A new
// plain code therefore needs its value at the same index in that table.
const SetupItemDef kSetupItems[kSetupItemCount] = {
    {SETUP_ANGLE, 955, SETUP_SHOW_LIST, 3, {{0, 956}, {1, 957}, {2, 958}}, 3, {{1, 1271}, {2, 1272}, {3, 1273}}},
    {SETUP_BASE_MODE, 959, SETUP_SHOW_LIST, 5, {{0, 960}, {9, 961}, {15, 962}, {1, 963}, {7, 964}}, 5, {{4, 1274}, {5, 1275}, {6, 1276}, {7, 1277}, {8, 1278}}},
    {SETUP_GRAPH_TYPE, 965, SETUP_SHOW_LIST, 12, {{0, 966}, {1, 967}, {2, 968}, {3, 969}, {4, 970}, {5, 971}, {6, 972}, {7, 973}, {8, 974}, {9, 975}, {10, 976}, {11, 977}}, 12, {{9, 1279}, {10, 1280}, {11, 1281}, {12, 1282}, {13, 1283}, {14, 1284}, {15, 1285}, {16, 1286}, {17, 1287}, {18, 1288}, {19, 1289}, {20, 1290}}},
    {SETUP_DRAW_TYPE, 978, SETUP_SHOW_LIST, 2, {{0, 979}, {1, 980}}, 2, {{21, 1291}, {22, 358}}},
    {SETUP_DERIVATIVE, 981, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{23, 480}, {24, 422}}},
    {SETUP_COORD, 984, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{25, 480}, {26, 422}}},
    {SETUP_GRID, 985, SETUP_SHOW_LIST, 3, {{0, 982}, {1, 983}, {3, 986}}, 3, {{27, 480}, {28, 422}, {29, 666}}},
    {SETUP_AXES, 1067, SETUP_SHOW_LIST, 3, {{0, 982}, {1, 983}, {3, 1068}}, 3, {{30, 480}, {31, 422}, {32, 1292}}},
    {SETUP_LABEL, 987, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{33, 480}, {34, 422}}},
    {SETUP_STAT_WIND, 988, SETUP_SHOW_LIST, 2, {{0, 989}, {1, 990}}, 2, {{35, 492}, {36, 1293}}},
    {SETUP_GRAPH_FUNC, 991, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{37, 480}, {38, 422}}},
    {SETUP_DUAL_SCREEN, 992, SETUP_SHOW_LIST, 4, {{0, 993}, {1, 994}, {2, 995}, {3, 983}}, 3, {{39, 1294}, {40, 1295}, {41, 422}}},
    {SETUP_SIMUL_GRAPH, 996, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{44, 480}, {45, 422}}},
    {SETUP_DYNAMIC_TYPE, 997, SETUP_SHOW_LIST, 2, {{0, 998}, {1, 999}}, 2, {{46, 1296}, {47, 1297}}},
    {SETUP_SIGMA_DISPLAY, 1000, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{48, 480}, {49, 422}}},
    {SETUP_SLOPE, 1001, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{50, 480}, {51, 422}}},
    {SETUP_PAYMENT, 1002, SETUP_SHOW_LIST, 2, {{0, 1003}, {1, 1004}}, 2, {{52, 1298}, {53, 1299}}},
    {SETUP_DATE_MODE, 1005, SETUP_SHOW_LIST, 2, {{0, 1006}, {1, 1007}}, 2, {{54, 1355}, {55, 1301}}},
    {SETUP_ANSWER_TYPE, 1008, SETUP_SHOW_LIST, 2, {{0, 1009}, {1, 1010}}, 2, {{57, 1302}, {58, 1303}}},
    {SETUP_COMPLEX, 1011, SETUP_SHOW_LIST, 3, {{0, 1009}, {1, 1012}, {2, 1013}}, 3, {{59, 1302}, {60, 1304}, {61, 1305}}},
    {SETUP_DISPLAY_FORMAT, 1014, SETUP_SHOW_DISPLAY, 0, {}, 4, {{62, 1306}, {63, 1307}, {64, 1248}, {65, 1308}}},
    {SETUP_BACKGROUND, 1019, SETUP_SHOW_BACKGROUND, 1, {{0, 1020}}, 3, {{56, 1309}, {67, 1310}, {121, 945}}},
    {SETUP_RESID_LIST, 1022, SETUP_SHOW_LIST_NUMBER, 1, {{0, 1020}}, 2, {{66, 1309}, {69, 1311}}},
    {SETUP_LIST_FILE, 1024, SETUP_SHOW_FILE_NUMBER, 0, {}, 1, {{70, 1312}}},
    {SETUP_VARIABLE, 1026, SETUP_SHOW_LIST_NUMBER, 1, {{0, 1027}}, 2, {{68, 1313}, {72, 1311}}},
    {SETUP_TABLE_DUAL, 992, SETUP_SHOW_LIST, 2, {{0, 995}, {1, 983}}, 2, {{39, 1314}, {74, 422}}},
    {SETUP_HCOPY, 1028, SETUP_SHOW_LIST, 2, {{0, 1029}, {1, 1030}}, 2, {{71, 1315}, {73, 1316}}},
    {SETUP_AUTO_CALC, 1031, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{75, 480}, {76, 422}}},
    {SETUP_SHOW_CELL, 1032, SETUP_SHOW_LIST, 2, {{0, 1033}, {1, 1034}}, 2, {{77, 1317}, {78, 1318}}},
    {SETUP_CELL_MOVE, 1035, SETUP_SHOW_LIST, 2, {{0, 1036}, {1, 1037}}, 2, {{79, 1319}, {80, 1320}}},
    {SETUP_SUB_NAME, 1038, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{81, 480}, {82, 422}}},
    {SETUP_INPUT_MODE, 1039, SETUP_SHOW_LIST, 2, {{0, 1040}, {1, 1041}}, 2, {{83, 1321}, {84, 666}}},
    {SETUP_LOCUS, 1042, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 2, {{85, 480}, {86, 422}}},
    {SETUP_DRAW_SPEED, 1043, SETUP_SHOW_LIST, 2, {{0, 1044}, {1, 1045}}, 2, {{87, 1248}, {88, 1322}}},
    {SETUP_SKETCH_LINE, 1046, SETUP_SHOW_LIST, 5, {{0, 1047}, {1, 1048}, {2, 1049}, {3, 1050}, {4, 1051}}, 5, {{89, 1248}, {90, 1323}, {91, 1324}, {92, 1325}, {93, 1326}}},
    {SETUP_FRACTION, 1052, SETUP_SHOW_LIST, 2, {{0, 1053}, {1, 1054}}, 2, {{94, 1327}, {95, 1328}}},
    {SETUP_PLOT_COLOUR, 1066, SETUP_SHOW_LIST, 8, {{0, 935}, {1, 934}, {2, 931}, {3, 930}, {4, 933}, {5, 932}, {6, 929}, {7, 928}}, 1, {{110, 1329}}},
    {SETUP_GRAPH_COLOUR, 1072, SETUP_SHOW_LIST, 8, {{0, 935}, {1, 934}, {2, 931}, {3, 930}, {4, 933}, {5, 932}, {6, 929}, {7, 928}}, 1, {{110, 1329}}},
    {SETUP_SYNTAX_HELP, 1065, SETUP_SHOW_LIST, 2, {{0, 982}, {1, 983}}, 0, {}},
    {SETUP_QUARTILE_RULE, 1061, SETUP_SHOW_OTHER_SECOND, 2, {{0, 1062}, {1, 1063}}, 2, {{96, 1349}, {97, 1350}}},
    {SETUP_INEQ_TYPE, 1055, SETUP_SHOW_LIST, 2, {{0, 1056}, {1, 1057}}, 2, {{98, 1351}, {99, 1352}}},
    {SETUP_PERIODS_PER_YEAR, 1058, SETUP_SHOW_LIST, 2, {{0, 1059}, {1, 1060}}, 2, {{100, 1353}, {101, 1354}}},
    {SETUP_FRACTION_ADJUST, 1064, SETUP_SHOW_OTHER_SECOND, 2, {{0, 989}, {1, 990}}, 2, {{102, 492}, {103, 1293}}},
};
// clang-format on

// Indexed by option code; 255 where the code has handling of its own.
const uint8_t kSetupOptionValues[kSetupOptionCount] = {
    255, 0, 1, 2, 0,   9,   15,  1,   7,   0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  0,   1,   0, 1,
    0,   1, 0, 1, 3,   0,   1,   3,   0,   1,   0,   1,   0,   1,   255, 255, 255, 255, 255, 0,   1,   0,   1,   0, 1,
    0,   1, 0, 1, 0,   1,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255, 0,   255, 0,   255, 255, 0,   255, 1, 255,
    0,   1, 0, 1, 0,   1,   0,   1,   0,   1,   0,   1,   0,   1,   0,   1,   2,   3,   4,   0,   1,   0,   1,   0, 1,
    0,   1, 0, 1, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
};
