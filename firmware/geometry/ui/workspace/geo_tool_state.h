#pragma once
// The tool the Geometry screen is in (selecting, a drawing tool, a pick
// that a menu command waits for, expression entry, two objects waiting to
// be placed) and its reset back to selecting.
#include <cstdint>

// Tool modes the front end tests.
enum GeoToolMode : uint16_t {
  kGeoToolSelect = 2,   // 1 and 2: selecting
  kGeoToolRedrawA = 3,  // 3 and 11: their reset redraws the screen
  kGeoToolPick = 9,     // with sub-mode A 9: a pending pick
  kGeoToolRedrawB = 11,
  kGeoToolCurvePick = 12,   // sub-mode B 36: Tangent
  kGeoToolTransform = 13,   // sub-mode B 40..45: the transformations
  kGeoToolExpression = 16,  // an expression being typed
  kGeoToolTwoPending = 17,  // two objects waiting to be placed
  kGeoToolPicture = 18,     // a picture being stored
};

struct GeoPixelPos {
  int16_t x;
  int16_t y;
};

// Pixel positions are -1,-1 when there is none.
struct GeoToolState {
  int16_t x = -1;  // anchor pixel
  int16_t y = -1;
  GeoPixelPos second{-1, -1};
  GeoPixelPos third{-1, -1};
  uint16_t mode = kGeoToolSelect;
  uint16_t sub_mode_a = 0;
  uint16_t sub_mode_b = 0;
  uint16_t flag = 0;
};

// How geo_tool_reset ends the tool.
enum GeoToolResetHow : int32_t {
  kGeoResetToSelect = 2,  // back to selecting
  kGeoResetPixels = 3,    // only the pixel positions go
  kGeoResetPick = 4,      // a pending pick ends; other modes as 2
};

// Ends what the state's mode holds (a redraw for modes 3 and 11, the end of
// expression entry, the two pending objects deleted), clears the pixel
// positions and, unless `how` keeps it, puts the state back to selecting:
// status title cleared, pick filter 511. Any other `how` also resets the
// flag and sub-modes (0, 1, 40).
void geo_tool_reset(GeoToolState* state, int32_t how);
