// Conversion of a value between two units of measure of one category, the
// unit codes being the second byte of a unit token. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

enum UnitCategory : int {
  kUnitNone = 0,
  kUnitLength = 1,
  kUnitArea = 2,
  kUnitVolume = 3,
  kUnitTime = 4,
  kUnitTemperature = 5,
  kUnitVelocity = 6,
  kUnitMass = 7,
  kUnitForce = 8,
  kUnitPressure = 9,
  kUnitEnergy = 10,
  kUnitPower = 11,
};

// The category of a unit code; 0 for a code that is no unit.
int unit_category(uint8_t code);
// The token text of a unit code ("[m]"), or nullptr.
const char* unit_text(uint8_t code);
// out = the size of one unit in the category's base unit; error value 8 (and
// 8 returned) for a code without a factor in that category.
uint16_t unit_factor(uint8_t code, int category, BcdWork* out);
// Temperatures through kelvin; a code that is no temperature gives 8.
uint16_t unit_to_kelvin(BcdWork* value, uint8_t code);
uint16_t unit_from_kelvin(BcdWork* value, uint8_t code);
// value becomes the value converted between the units, or an error value
// (48 same unit or categories differ, 8 no factor); an error value stays.
void unit_convert(BcdWork* value, uint8_t from, uint8_t to);
