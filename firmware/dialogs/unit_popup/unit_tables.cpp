/*
 * Constant tables that turn a category's key code into one or two tab indices, and each index into
 * a title, a length and a token list. unit_category_tabs searches kUnitCategories and hands back
 * indices into kUnitTabs, whose records point at the token arrays. Record 0 of kUnitTabs is empty,
 * so index 0 can mean "no tab" in the category rows and in the lookup's results alike.
 */
#include "firmware/dialogs/unit_popup/unit_tables.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

#include <cstddef>

namespace {
const uint16_t kLength1[] = {0xE7B0, 0xE7E4, 0xE7E2, 0xE7B2, 0xE7B3, 0xE7B4, 0xE7B5, 0xE7E8, 0xE7E9, 0xE7EA};
const uint16_t kLength2[] = {0xE7B6, 0xE7B7, 0xE7B8, 0xE7B9, 0xE7BA, 0xE7BB, 0xE7BD, 0xE7BF};
const uint16_t kArea1[] = {0xE7C3, 0xE7C4, 0xE7C2, 0xE7C5};
const uint16_t kArea2[] = {0xE7C7, 0xE7C8, 0xE7C9, 0xE7C0, 0xE7CA};
const uint16_t kVolume1[] = {0xE7D3, 0xE7D0, 0xE7D1, 0xE7D4, 0xE7D7, 0xE7D8, 0xE7D9, 0xE7DA, 0xE7DE, 0xE7DF};
const uint16_t kVolume2[] = {0xE7DC, 0xE7DD, 0xE7D2, 0xE7D5, 0xE7DB};
const uint16_t kTime1[] = {0xE701, 0xE702, 0xE703, 0xE704, 0xE705, 0xE706, 0xE707, 0xE708};
const uint16_t kTime2[] = {0xE709, 0xE70A, 0xE70B};
const uint16_t kTemperature[] = {0xE70C, 0xE70D, 0xE70E, 0xE70F};
const uint16_t kVelocity[] = {0xE7CB, 0xE7CC, 0xE7CF, 0xE7CD, 0xE7CE};
const uint16_t kMass[] = {0xE710, 0xE7E3, 0xE711, 0xE712, 0xE719, 0xE714, 0xE713, 0xE715, 0xE716, 0xE717};
const uint16_t kForce[] = {0xE72C, 0xE72E, 0xE72F, 0xE72B, 0xE72D};
const uint16_t kPressure[] = {0xE721, 0xE722, 0xE724, 0xE725, 0xE72A, 0xE726, 0xE727, 0xE728, 0xE723, 0xE729};
const uint16_t kEnergy1[] = {0xE7F0, 0xE7F2, 0xE71D, 0xE7F3, 0xE71C, 0xE7F5, 0xE7F4, 0xE7FB, 0xE71A, 0xE71F};
const uint16_t kEnergy2[] = {0xE71B, 0xE71E, 0xE7F1, 0xE720};
const uint16_t kPower[] = {0xE7EF, 0xE7EC, 0xE7ED, 0xE7EB, 0xE7EE};

// N is deduced from the array's own type, so a token added to or removed from a list changes the
// tab's count with it; kTime2 gives 3.
template <std::size_t N>
constexpr UnitTab tab(uint32_t title, const uint16_t (&units)[N]) {
  return UnitTab{title, static_cast<uint32_t>(N), units};
}
}  // namespace

// The tab numbers are positions in kUnitTabs, so a tab inserted there shifts every later number
// here. Energy's 14 and 15, for example, must stay the positions of kEnergy1 and kEnergy2.
const UnitCategory kUnitCategories[kUnitCategoryCount] = {
    {KEY_UNIT_LENGTH, 1, 2},      {KEY_UNIT_AREA, 3, 4},      {KEY_UNIT_VOLUME, 5, 6}, {KEY_UNIT_TIME, 7, 8},
    {KEY_UNIT_TEMPERATURE, 9, 0}, {KEY_UNIT_VELOCITY, 10, 0}, {KEY_UNIT_MASS, 11, 0},  {KEY_UNIT_FORCE, 12, 0},
    {KEY_UNIT_PRESSURE, 13, 0},   {KEY_UNIT_ENERGY, 14, 15},  {KEY_UNIT_POWER, 16, 0},
};

const UnitTab kUnitTabs[kUnitTabCount] = {
    {0, 0, nullptr},
    tab(MSG_UNIT_TAB_LENGTH1, kLength1),
    tab(MSG_UNIT_TAB_LENGTH2, kLength2),
    tab(MSG_UNIT_TAB_AREA1, kArea1),
    tab(MSG_UNIT_TAB_AREA2, kArea2),
    tab(MSG_UNIT_TAB_VOLUME1, kVolume1),
    tab(MSG_UNIT_TAB_VOLUME2, kVolume2),
    tab(MSG_UNIT_TAB_TIME1, kTime1),
    tab(MSG_UNIT_TAB_TIME2, kTime2),
    tab(MSG_UNIT_TAB_TMPR, kTemperature),
    tab(MSG_UNIT_TAB_VELOCITY, kVelocity),
    tab(MSG_UNIT_TAB_MASS, kMass),
    tab(MSG_UNIT_TAB_FORCE, kForce),
    tab(MSG_UNIT_TAB_PRESSURE, kPressure),
    tab(MSG_UNIT_TAB_ENERGY1, kEnergy1),
    tab(MSG_UNIT_TAB_ENERGY2, kEnergy2),
    tab(MSG_UNIT_TAB_POWER, kPower),
};

int unit_category_tabs(uint32_t code, int* first_tab, int* other_tab) {
  int first = 0, other = 0;
  for (const UnitCategory& c : kUnitCategories) {
    if (c.code == code) {
      first = c.first_tab;
      other = c.other_tab;
      break;
    }
  }
  // Either out pointer may be null when the caller needs just the other results.
  if (first_tab) *first_tab = first;
  if (other_tab) *other_tab = other;
  // Temperature (9, 0) gives 1, length (1, 2) gives 2.
  return first == 0 ? 0 : other == 0 ? 1 : 2;
}
