#pragma once
// The Geometry screen's drawing area kept aside: the 192 rows of 768 bytes
// below the status bar as playback left them, so that the front end can
// put the picture back without drawing the document again.
#include <cstdint>

constexpr int32_t kGeoScreenBackupRows = 192;
constexpr int32_t kGeoScreenBackupRowBytes = 768;

// Copies the drawing area of video memory into the backup; nothing while
// there is no video memory.
void geo_screen_backup_save();
// The backup, kGeoScreenBackupRows rows of kGeoScreenBackupRowBytes bytes
// (all zero before the first save).
const uint8_t* geo_screen_backup();
