#pragma once
// What the form's files share: a row kind's field read and written in the
// two records, and the form's redraw of one row.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/form/stat_row_kinds.h"

// The 16-bit setting a row edits (StatParams or StatParamsX), or 0 for a
// row without one.
int16_t stat_row_get(const StatRowKind* row, const StatParams* p, const StatParamsX* x);
void stat_row_set(const StatRowKind* row, StatParams* p, StatParamsX* x, int16_t v);
// The 12 bytes a number row stores into, or null (a value not saved).
uint8_t* stat_row_real(const StatRowKind* row, StatParams* p, StatParamsX* x);

// Draws the whole form (title, rows from `top`, scroll marks) and installs
// the function keys of the row under the cursor as menu 0.
void stat_form_draw(int cursor, int top, StatParams* p, StatParamsX* x, const BcdReal values[], const uint32_t kinds[]);
// Control codes of the row's function keys: F1..F6 deliver 1..6.
constexpr uint32_t kStatFormKeyFirst = 1, kStatFormKeyLast = 6;
