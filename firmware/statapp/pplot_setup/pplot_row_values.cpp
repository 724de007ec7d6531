/*
 * This constant table links the byte kept in settings[row] to its messages and to the SETUP byte
 * that gets a copy. pplot_setup_describe takes the label from it and, for choice rows, searches
 * the value pairs; pplot_setup_apply takes only setup_byte. Its order must match kPictSetupRows,
 * since both handlers use one row index for the two tables.
 */
#include "firmware/statapp/pplot_setup/pplot_row_values.h"

#include "firmware/number/setup/setup_bytes.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "registry/message_ids.h"

// A choice row stores its F-key value less 1, but key 3 of Grid and Axes is stored as 3, so those
// rows pair 3, not 2, with their third message. Coord also names 2 and 3, which its F-keys do not
// give.
const PplotRowValues kPplotRowValues[kPplotSetupRows] = {
    {MSG_AXTRANS_WIND, -1, {{0, MSG_SETUP_AUTO}, {1, MSG_SETUP_MANUAL}}, 2},         // Axtrans Wind: Auto, Manual
    {MSG_SETUP_GRAPH_FUNC, SETUP_GRAPH_FUNC, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2},  // Graph Func
    {MSG_PLOT_COLOR_ROW, -1, {}, 0},                                                 // Plot Color
    {MSG_PLOT_TYPE, -1, {}, 0},                                                      // Plot Type
    {MSG_SKETCH_COLOR_ROW, SETUP_PLOT_COLOUR, {}, 0},                                // Sketch Color
    {MSG_SETUP_SKETCH_LINE,
     SETUP_SKETCH_LINE,
     {{0, MSG_STYLE_NORM}, {1, MSG_STYLE_THICK}, {2, MSG_STYLE_BROKEN}, {3, MSG_STYLE_DOT}, {4, MSG_STYLE_THIN}},
     5},  // Sketch Line
    {MSG_SETUP_ANGLE,
     SETUP_ANGLE,
     {{0, MSG_SETUP_DEG}, {1, MSG_SETUP_RAD}, {2, MSG_SETUP_GRA}},
     3},  // Angle: Deg, Rad, Gra
    {MSG_SETUP_COMPLEX_MODE,
     SETUP_COMPLEX,
     {{0, MSG_SETUP_REAL}, {1, MSG_SETUP_A_PLUS_BI}, {2, MSG_SETUP_R_ANGLE_THETA}},
     3},  // Complex Mode
    {MSG_SETUP_COORD,
     SETUP_COORD,
     {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {2, MSG_PPLOT_W_TRACE}, {3, MSG_PPLOT_BOTH}},
     4},                                                                                       // Coord: W/Trace, Both
    {MSG_SETUP_GRID, SETUP_GRID, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {3, MSG_SETUP_LINE}}, 3},   // Grid: Line
    {MSG_SETUP_AXES, SETUP_AXES, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {3, MSG_SETUP_SCALE}}, 3},  // Axes: Scale
    {MSG_SETUP_LABEL, SETUP_LABEL, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2},                      // Label
    {MSG_SETUP_DISPLAY, SETUP_DISPLAY_FORMAT, {}, 0},                                          // Display
};
