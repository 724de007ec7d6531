// Looks up the menu pictures that tools/png565 made from main_menu/art/*.png.
#include "firmware/kernel/main_menu/menu_art.h"

// Declares one picture array without its size, so whoever draws it must know the width and height.
#define ART(name) extern const uint16_t menu_px_##name[];
// Pastes the number as text, so the leading zero matters: ART2(07) declares menu_px_icon07 and
// menu_px_icon07s.
#define ART2(n) ART(icon##n) ART(icon##n##s)
ART2(00) ART2(01) ART2(02) ART2(03) ART2(04) ART2(05) ART2(06) ART2(07) ART2(08) ART2(09) ART2(10)
ART2(11) ART2(12) ART2(13) ART2(14) ART2(15) ART2(16) ART2(17) ART2(18) ART2(19) ART2(20) ART2(21)
#undef ART2
#define ART2(n) ART(badge##n) ART(badge##n##h)
ART2(00) ART2(01) ART2(02) ART2(03) ART2(04) ART2(05) ART2(06) ART2(07) ART2(08) ART2(09) ART2(10)
ART2(11) ART2(12) ART2(13) ART2(14) ART2(15) ART2(16) ART2(17) ART2(18) ART2(19) ART2(20) ART2(21)
ART2(22) ART2(23) ART2(24) ART2(25) ART2(26) ART2(27) ART2(28) ART2(29) ART2(30) ART2(31) ART2(32)
ART2(33) ART2(34)
#undef ART2
ART(band) ART(corner) ART(shift0) ART(shift1) ART(shift2) ART(scroll0) ART(scroll1) ART(scroll2)
ART(strip00) ART(strip01) ART(strip02) ART(strip03) ART(strip04) ART(strip05) ART(strip06) ART(strip07)
ART(strip08) ART(strip09) ART(strip10) ART(strip11) ART(strip12) ART(strip13) ART(strip14) ART(strip15)
ART(strip16) ART(strip17) ART(strip18) ART(strip19) ART(strip20) ART(strip21) ART(strip_default)
#undef ART

namespace {
// Puts the normal picture in slot 0 and the selected one in slot 1, the order menu_art_icon relies
// on.
#define P2(n) {menu_px_icon##n, menu_px_icon##n##s}
// Indexed by application record number, so the order must follow the records in app_table.cpp.
const uint16_t* const kIcons[22][2] = {P2(00), P2(01), P2(02), P2(03), P2(04), P2(05), P2(06), P2(07),
                                       P2(08), P2(09), P2(10), P2(11), P2(12), P2(13), P2(14), P2(15),
                                       P2(16), P2(17), P2(18), P2(19), P2(20), P2(21)};
#undef P2
// The badge pairs use the suffix h for the highlighted picture, where the icons use s.
#define P2(n) {menu_px_badge##n, menu_px_badge##n##h}
const uint16_t* const kBadges[35][2] = {
    P2(00), P2(01), P2(02), P2(03), P2(04), P2(05), P2(06), P2(07), P2(08), P2(09), P2(10), P2(11),
    P2(12), P2(13), P2(14), P2(15), P2(16), P2(17), P2(18), P2(19), P2(20), P2(21), P2(22), P2(23),
    P2(24), P2(25), P2(26), P2(27), P2(28), P2(29), P2(30), P2(31), P2(32), P2(33), P2(34)};
#undef P2
// Indexed by strip kind, with a single form for each.
const uint16_t* const kStrips[22] = {
    menu_px_strip00, menu_px_strip01, menu_px_strip02, menu_px_strip03, menu_px_strip04, menu_px_strip05,
    menu_px_strip06, menu_px_strip07, menu_px_strip08, menu_px_strip09, menu_px_strip10, menu_px_strip11,
    menu_px_strip12, menu_px_strip13, menu_px_strip14, menu_px_strip15, menu_px_strip16, menu_px_strip17,
    menu_px_strip18, menu_px_strip19, menu_px_strip20, menu_px_strip21};
}  // namespace

// Null tells the caller there is no picture. The index is unsigned, so a negative number converted
// to it becomes large and fails the same test.
const uint16_t* menu_art_icon(uint32_t index, bool selected) {
  return index < 22 ? kIcons[index][selected ? 1 : 0] : nullptr;
}
// There are more badges than icons, so an index from 22 to 34 has a badge but no icon.
const uint16_t* menu_art_badge(uint32_t index, bool highlighted) {
  return index < 35 ? kBadges[index][highlighted ? 1 : 0] : nullptr;
}
const uint16_t* menu_art_band() { return menu_px_band; }
const uint16_t* menu_art_corner() { return menu_px_corner; }
// A value other than 1 or 2 gives the blank picture, so the result is never null.
const uint16_t* menu_art_shift(int which) {
  return which == 1 ? menu_px_shift1 : which == 2 ? menu_px_shift2 : menu_px_shift0;
}
// An unknown form falls back to the top picture instead of null.
const uint16_t* menu_art_scroll(int form) {
  return form == 1 ? menu_px_scroll1 : form == 2 ? menu_px_scroll2 : menu_px_scroll0;
}
// The kind is signed so that -1 can ask for the default. Kinds 22 to 24, the empty places of the
// strip table, get the default too.
const uint16_t* menu_art_strip_icon(int kind) {
  return kind >= 0 && kind < 22 ? kStrips[kind] : menu_px_strip_default;
}
