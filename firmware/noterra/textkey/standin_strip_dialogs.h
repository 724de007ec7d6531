#pragma once
// STAND-IN for the strip-kind and picture choosers, until the app strips
// land: the choosers are left without a choice.
#include <cstdint>

#include "firmware/noterra/docitem/notr_doc.h"

// The app strip kind chosen, or 0 when the list was left.
uint32_t notr_select_strip_kind();
// Inserts the app strip of that kind at the cursor's row.
void notr_insert_app_strip(uint32_t kind);
// 0 when a picture strip was inserted; else the list was left.
int notr_insert_picture(NotrStripDesc* desc);
