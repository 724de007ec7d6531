#pragma once
// The edits of the Edit Animations screen: the Times and Steps dialogs,
// t0 and t1 typed in place, and deleting by row. Each stored change empties
// the measurement table and commits the document.
#include <cstdint>

class GeometryDocument;

// The Times (code 1) or Steps (code 2) dialog; `first` is a typed digit
// that starts the input, 0 for none. True when a value was stored.
bool geo_anim_settings_dialog(GeometryDocument* doc, uint8_t code, uint32_t first);
// t0 or t1 of the row's animation edited at text row `row` (1..8); the
// start key as input_edit_expression takes it (start 1 with a typed code,
// 0 to open on the present value). True when a value was stored.
bool geo_anim_edit_parameter(GeometryDocument* doc, uint8_t code, int row, uint32_t key, int start);
// Deletes what the row stands for; true when something was deleted.
bool geo_anim_delete_row(GeometryDocument* doc, uint8_t code);
// Whether t may leave -10..10 for the animation of the row: one of its two
// objects is a function graph.
bool geo_anim_value_allowed(GeometryDocument* doc, uint8_t code, const uint8_t* real12);
// The measurement table emptied (the editor keeps none).
void geo_table_empty();
