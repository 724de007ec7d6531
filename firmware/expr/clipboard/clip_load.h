#pragma once
// The clipboard's text for pasting: the stored item is storage's
// (firmware/storage/stored_items/clipboard.h); turning its text into
// something to paste needs the expression language.
#include <cstdint>

#include "firmware/storage/stored_items/clipboard.h"

// Length of the clipboard text (of its linear form for math text); 0 when
// there is no clipboard.
uint32_t var_clip_length();
// The clipboard text for pasting (linear text prepared for evaluation), or
// null when there is no clipboard. A text of 256 bytes or more comes cut to
// 255 bytes at a character boundary.
const char* var_clip_load();
// The text to paste as typed: linear text whole, however long; math text
// turned into its linear form (in the paste buffer). Its byte length in
// *length (may be null: a 0 byte may stand inside a token); null without
// clipboard. Valid until the next load.
const char* var_clip_load_converted(uint32_t* length = nullptr);
