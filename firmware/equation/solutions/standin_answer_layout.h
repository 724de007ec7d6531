#pragma once
// STAND-IN for the notebook's result layout, which is not built yet: values
// are laid out as in the linear display. The record here is the equation's
// own view of the notebook's answer display record (firmware/noterra/state,
// bytes and offsets); both go when the notebook's layout lands.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// How a result is shown: its extent, format code and exact-form kind, the
// step words of the engineering steps and the settings it was made with.
struct EqAnswerRecord {
  uint16_t width, height, offset;
  uint8_t format;  // 0 normal, 5, 8 fraction, 9, 10, 11 decimal
  uint8_t kind;    // exact-form kind 1..6, 0 none yet
  uint16_t step_a, step_b, shown_a;
  int16_t shown_b;
  uint8_t step, shown_step;
  uint8_t display_format;  // SETUP byte 43
  uint8_t packed;          // bits 0-1 angle, 3-4 complex mode, 6 fraction setting
};
static_assert(sizeof(EqAnswerRecord) == 20);

constexpr int kAnswerTextSize = 128;

// Sets the packed field under `mask` to `value`.
void notr_set_setup_bits(EqAnswerRecord* record, uint8_t mask, uint8_t value);
uint8_t notr_get_setup_bits(const EqAnswerRecord* record, uint8_t mask);
// Formats the value by the record into `text` (kAnswerTextSize bytes),
// stores its width and height (48 when the text comes in two lines) and,
// when the record has none yet, its exact-form kind. 0: a linear layout.
int notr_layout_answer(const CalcValue* value, EqAnswerRecord* record, char* text);
