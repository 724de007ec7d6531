#pragma once
// The commands that wait for a pick (Tangent and the transformations):
// which kinds the pick may take and the prompt shown in the status line.
#include <cstdint>

// Pick filters (kinds of objects the next pick may take).
constexpr uint32_t kGeoPickPoint = 2;    // the centre prompts
constexpr uint32_t kGeoPickAxis = 12;    // "Select Axis "
constexpr uint32_t kGeoPickCurve = 48;   // "Select Curve"
constexpr uint32_t kGeoPickVector = 64;  // "Select Vector "
// The prompts (Geometry messages).
constexpr int32_t kGeoMsgSelectCurve = 324;
constexpr int32_t kGeoMsgSelectAxis = 325;
constexpr int32_t kGeoMsgSelectVector = 326;
constexpr int32_t kGeoMsgRotationCentre = 327;
constexpr int32_t kGeoMsgDilationCentre = 328;

// The pick filter, the prompt as the status-line title (value 0) and the
// status word 259 (the status bar is not marked dirty for it).
void geo_pick_prompt(uint32_t filter, int32_t message);
