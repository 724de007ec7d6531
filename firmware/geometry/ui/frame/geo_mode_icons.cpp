/*
 * Finds a mode icon by scanning the table; the first match wins.
 */
#include "firmware/geometry/ui/frame/geo_mode_icons.h"

const uint8_t* geo_mode_icon(int32_t code) {
  for (int32_t i = 0; i < kGeoModeIconCount; ++i)
    if (kGeoModeIcons[i].code == code) return kGeoModeIcons[i].bitmap;
  return nullptr;
}
