#include "firmware/statapp/pplot_setup/pplot_row_values.h"

#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "registry/message_ids.h"

namespace {
constexpr int32_t kColourMessages[8] = {MSG_BLACK, MSG_BLUE,    MSG_GREEN,  MSG_CYAN,
                                        MSG_RED,   MSG_MAGENTA, MSG_YELLOW, MSG_WHITE};
}  // namespace

const PplotRowValues kPplotRowValues[kPplotSetupRows] = {
    {1819, -1, {{0, 989}, {1, 990}}, 2},                            // Axtrans Wind: Auto, Manual
    {991, SETUP_GRAPH_FUNC, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2},  // Graph Func
    {1643, -1, {}, 0},                                              // Plot Color
    {1641, -1, {}, 0},                                              // Plot Type
    {1644, SETUP_PLOT_COLOUR, {}, 0},                               // Sketch Color
    {1046, SETUP_SKETCH_LINE, {{0, 1047}, {1, 1048}, {2, 1049}, {3, 1050}, {4, 1051}}, 5},  // Sketch Line
    {955, SETUP_ANGLE, {{0, 956}, {1, 957}, {2, 958}}, 3},                                  // Angle: Deg, Rad, Gra
    {1011, SETUP_COMPLEX, {{0, 1009}, {1, 1012}, {2, 1013}}, 3},                            // Complex Mode
    {984, SETUP_COORD, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {2, 2005}, {3, 2006}}, 4},         // Coord: W/Trace, Both
    {985, SETUP_GRID, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {3, 986}}, 3},                      // Grid: Line
    {1067, SETUP_AXES, {{0, MSG_ON}, {1, MSG_SETUP_OFF}, {3, 1068}}, 3},                    // Axes: Scale
    {987, SETUP_LABEL, {{0, MSG_ON}, {1, MSG_SETUP_OFF}}, 2},                               // Label
    {1014, SETUP_DISPLAY_FORMAT, {}, 0},                                                    // Display
};

int32_t pplot_colour_message(uint8_t colour) { return kColourMessages[colour < 8 ? colour : 0]; }
