#pragma once
// The Geometry screen as a picture file: the work area without the bottom
// bar (3-bit codes two a byte, deflated, or the view's 16-bit background
// picture), the Geometry view window and the state block. The screen and
// the bar are given back in every case.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// 0 written, 0 also when the user declined to overwrite, else the error
// code to show. An existing file stays until the new one is complete.
int32_t geo_picture_write(StoragePath path);
