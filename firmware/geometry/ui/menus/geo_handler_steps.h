#pragma once
// The steps most handlers share around the model command they run.
#include <cstdint>

class GeometryDocument;

enum GeoHandlerStep : uint32_t {
  kGeoStepClearStatus = 1,  // the status line cleared before the command
  kGeoStepEmptyTable = 2,   // the measured table emptied after it
  kGeoStepRedraw = 4,       // the screen redrawn after it
  kGeoStepCommit = 8,       // the document saved last
};

// The command on the current document with the steps asked for; nothing
// without a document. Always 1, as a handler answers.
int32_t geo_handler_run(void (*command)(GeometryDocument*), uint32_t steps);
