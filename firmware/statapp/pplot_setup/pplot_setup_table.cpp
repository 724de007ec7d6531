// The thirteen setup rows: header, handlers and F-key choices. On/Off and
// the Sketch Line styles take the labels that read them (LABEL_ON, SETUP's
// style keys): our label table spends the numbers 0x11, 0x12, 0x3D1-0x3D3
// and 0x3D6 on the statistics form's and the sheet's keys.
#include "firmware/statapp/pplot_setup/pplot_setup.h"

#include "registry/label_ids.h"

namespace {
constexpr PplotSetupKey key(uint16_t label, uint32_t value) { return {label, kPplotKeyDeliver, value}; }
constexpr PplotSetupKey kNone{0, 0, 0};
}  // namespace

// clang-format off
const PictSetupRow kPictSetupRows[kPplotSetupRows] = {
    {{0x07, 0x00, 0x08, 0x02}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(0x35, 1), key(0x36, 2), kNone, kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(LABEL_ON, 1), key(LABEL_OFF, 2), kNone, kNone, kNone}},
    {{}, 0, PPLOT_ROW_COLOUR, PPLOT_ROW_COLOUR, {key(0x49A, 1), kNone, kNone, kNone, kNone}},
    {{}, 0, PPLOT_ROW_SHAPE, PPLOT_ROW_SHAPE, {key(0x30, 1), key(0x48C, 5), key(0x31, 3), kNone, kNone}},
    {{}, 0, PPLOT_ROW_COLOUR, PPLOT_ROW_COLOUR, {key(0x49A, 1), kNone, kNone, kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE,
     {key(LABEL_NORM_1248, 1), key(LABEL_THICK, 2), key(LABEL_BRKN_1324, 3), key(LABEL_DOT, 4),
      key(LABEL_THIN_LINE, 5)}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(0x167, 1), key(0x168, 2), key(0x169, 3), kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(0x3AE, 1), key(0x7D, 2), key(0x7E, 3), kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(LABEL_ON, 1), key(LABEL_OFF, 2), kNone, kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(LABEL_ON, 1), key(LABEL_OFF, 2), key(0x29A, 3), kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(LABEL_ON, 1), key(LABEL_OFF, 2), key(0x454, 3), kNone, kNone}},
    {{}, 0, PPLOT_ROW_CHOICE, PPLOT_ROW_CHOICE, {key(LABEL_ON, 1), key(LABEL_OFF, 2), kNone, kNone, kNone}},
    {{}, 0, PPLOT_ROW_DISPLAY, PPLOT_ROW_DISPLAY,
     {key(0x174, 1), key(0x175, 2), key(0x176, 3), key(0x177, 4), kNone}},
};
// clang-format on
