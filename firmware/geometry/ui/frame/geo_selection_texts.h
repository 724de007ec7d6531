#pragma once
// What the frame reads of the current selection: its value text and
// whether its measurement is already held by the figure.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

class GeometrySelection;

// Texts of the calculator's own characters: code page 0, or 0xFFFF, which
// texts built from numbers and names carry. Others are code-page texts.
bool geo_text_is_calculator(uint16_t code_page);
// The selection's value text for `kind` (no unit) into out; the empty text
// in code page 0 when it gives none.
void geo_selection_value_text(GeometrySelection* sel, int32_t kind, MsgText* out);
// Whether the selection's current measurement is held by the current
// document's figure.
bool geo_selection_held(GeometrySelection* sel);
