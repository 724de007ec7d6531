// The editor's function-key records, installed as application menus 20 to
// 107 (menu = 20 + record index). Leaves without a record show an empty bar.
#include "firmware/python/progedit/progedit_menus.h"

#include "firmware/kernel/fkey_bar/fkey.h"

namespace {
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
constexpr FkeyEntry code(int16_t label, uint32_t value) { return {label, FKEY_CTRL, value}; }
constexpr FkeyEntry token(int16_t label, uint32_t value) { return {label, FKEY_CHAR, value}; }
constexpr FkeyEntry opens(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry page(uint32_t menu) { return {6, FKEY_REPLACE, menu}; }

constexpr FkeyMenu kTop = {{code(393, PEDIT_TOP), code(394, PEDIT_BOTTOM), code(391, PEDIT_SEARCH), opens(396, 22),
                            code(775, PEDIT_CASE), code(673, PEDIT_CHAR)}};
constexpr FkeyMenu kSymbols = {{token(398, '\''), token(399, '"'), token(400, '~'), token(401, '*'),
                                token(402, '/'), token(403, '#')}};
constexpr FkeyMenu kMenu22 = {{opens(181, 24), opens(179, 25), opens(178, 26), opens(1, 27), opens(415, 28), page(23)}};
constexpr FkeyMenu kMenu23 = {{opens(416, 29), opens(417, 30), kNone, kNone, kNone, page(22)}};
constexpr FkeyMenu kMenu25 = {{token(0, 0x7F45), token(0, 0x7F42), token(0, 0x7F43), token(0, 0x7F44), kNone, kNone}};
constexpr FkeyMenu kMenu26 = {{token(0, 0xF7B0), token(0, 0xF7B1), kNone, kNone, kNone, kNone}};
constexpr FkeyMenu kMenu32 = {{token(0, 0xF74A), token(0, 0xF74B), token(0, 0xF74C), token(0, 0xF750),
                               token(0, 0xF751), kNone}};
constexpr FkeyMenu kMenu37 = {{token(0, 0xF901), token(0, 0xF902), token(0, 0xF903), token(0, 0xF904), kNone, kNone}};
constexpr FkeyMenu kBaseTop = {{code(393, PEDIT_TOP), code(394, PEDIT_BOTTOM), code(391, PEDIT_SEARCH),
                                opens(396, 53), code(775, PEDIT_CASE), opens(397, 21)}};
constexpr FkeyMenu kMenu53 = {{opens(330, 54), opens(331, 55), opens(512, 37), kNone, kNone, kNone}};
constexpr FkeyMenu kMenu54 = {{token(0, 0x94), token(0, 0x84), token(0, 0xB4), token(0, 0xA4), kNone, kNone}};
constexpr FkeyMenu kMenu55 = {{token(0, 0xB7), token(0, 0xA7), token(0, 0xBA), token(0, 0xAA), token(0, 0x9A),
                               token(0, 0x8A)}};
// SET UP of normal programs: two pages of setting groups.
constexpr FkeyMenu kMenu57 = {{opens(145, 61), opens(1330, 62), opens(1331, 63), opens(1332, 64), opens(1333, 65),
                               page(58)}};
constexpr FkeyMenu kMenu58 = {{opens(512, 66), opens(1334, 70), kNone, kNone, kNone, page(57)}};
constexpr FkeyMenu kMenu62 = {{token(480, 0xF7C3), token(422, 0xF7D3), kNone, kNone, kNone, kNone}};
constexpr FkeyMenu kMenu63 = {{token(480, 0xF77D), token(422, 0xF77A), token(0, 0xF77C), kNone, kNone, kNone}};
constexpr FkeyMenu kMenu64 = {{token(480, 0xF7C2), token(422, 0xF7D2), token(0, 0xF99A), kNone, kNone, kNone}};
constexpr FkeyMenu kMenu65 = {{token(480, 0xF7C4), token(422, 0xF7D4), kNone, kNone, kNone, kNone}};
constexpr FkeyMenu kMenu67 = {{token(480, 0xF90B), token(422, 0xF90C), token(1308, 0xDD), kNone, kNone, kNone}};
constexpr FkeyMenu kMenu61 = {{token(1271, 0xDA), token(1272, 0xDB), token(1273, 0xDC), kNone, kNone, kNone}};
constexpr FkeyMenu kMenu66 = {{token(1306, 0xE3), token(1307, 0xE4), token(1248, 0xD9), opens(1308, 67), kNone, kNone}};
constexpr FkeyMenu kMenu70 = {{token(0, 0xF778), token(0, 0xF779), code(945, 31083), kNone, kNone, kNone}};
constexpr FkeyMenu kMenu80 = {{token(0, 0xD4), token(0, 0xD5), token(0, 0xD6), token(0, 0xD7), kNone, kNone}};
constexpr FkeyMenu kMenu81 = {{kNone, kNone, kNone, kNone, code(775, PEDIT_CASE), code(673, PEDIT_CHAR)}};
constexpr FkeyMenu kMenu87 = {{code(165, PEDIT_SEARCH_AGAIN), kNone, kNone, kNone, kNone, kNone}};
constexpr FkeyMenu kMenu88 = {{kNone, kNone, kNone, kNone, code(775, PEDIT_CASE), opens(397, 21)}};
constexpr FkeyMenu kEmpty = {{kNone, kNone, kNone, kNone, kNone, kNone}};

struct Record {
  int menu;
  const FkeyMenu* record;
};
constexpr Record kRecords[] = {
    {20, &kTop},    {21, &kSymbols}, {22, &kMenu22}, {23, &kMenu23}, {25, &kMenu25}, {26, &kMenu26},
    {32, &kMenu32}, {37, &kMenu37},  {52, &kBaseTop}, {53, &kMenu53}, {54, &kMenu54}, {55, &kMenu55},
    {57, &kMenu57}, {58, &kMenu58}, {61, &kMenu61}, {62, &kMenu62}, {63, &kMenu63}, {64, &kMenu64},
    {65, &kMenu65}, {66, &kMenu66}, {67, &kMenu67},  {70, &kMenu70}, {80, &kMenu80}, {81, &kMenu81}, {87, &kMenu87},
    {88, &kMenu88},
};
}  // namespace

void pedit_install_menus() {
  for (int m = kPeditFirstMenu; m <= kPeditLastMenu; ++m) fkey_set_menu(m, &kEmpty);
  for (const Record& r : kRecords) fkey_set_menu(r.menu, r.record);
}
