#pragma once
// Angles between the figure (radians) and the user (the current document's
// angle unit: 0 degrees; any other unit leaves radians as they are). Without
// a current document angles are in degrees, the unit of a new document.
#include "firmware/number/kernel/bcd_records.h"

// Radians into the document's unit (degrees: |result| < 1E-10 made 0).
BcdWork geo_angle_to_doc_unit(const BcdWork& radians);
// The document's unit into radians (degrees: times pi, then over 180).
BcdWork geo_angle_from_doc_unit(const BcdWork& angle);
