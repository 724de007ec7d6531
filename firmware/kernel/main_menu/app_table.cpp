#include "firmware/kernel/main_menu/app_table.h"

#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/main_menu/menu_art.h"

namespace {
void (*g_python_entry)() = nullptr;
void (*g_notes_entry)() = nullptr;

// Python's entry takes no arguments and never returns.
void python_entry(uint32_t a, uint32_t b) {
  if (!g_python_entry) return kern_app_unavailable(a, b);
  g_python_entry();
}

// The Notes strip kind's entry takes its two arguments and runs Noterra.
void notes_entry(uint32_t a, uint32_t b) {
  if (!g_notes_entry) return kern_app_unavailable(a, b);
  g_notes_entry();
}

struct Fixed {
  const char* folder;
  uint32_t flags;
  uint32_t name;
};
constexpr Fixed kRecords[kAppRecords] = {
    {"@ROVUV", 0, 1670},   {"@STAT", 0, 1671},     {"@NOTR", 0x10000, 1672}, {"@SSHEET", 0, 1673},
    {"@GRAPH", 0, 1674},   {"@DYNA", 0, 1675},     {"@TABLE", 0, 1676},      {"@RECUR", 0, 1677},
    {"@CONICS", 0, 1678},  {"@EQUA", 0, 1679},     {"@PROG", 0x10000, 1680}, {"@FINANCE", 0, 1681},
    {"@D-LOG4", 0, 3077},  {"@LINK", 0x10000, 1683}, {"@MEMORY", 0x10000, 1684}, {"@SYSTEM", 0, 1685},
    {"@PYTHON", 0, 3136},  {"@GEOM", 0, 1687},     {"@PICTPLT", 0, 1689},    {"@3DGRAPH", 0, 3083},
    {"@CONV", 0, 1688},    {"@TABULON", 0, 1686},
};

AppRecord make(uint32_t i) {
  return {kRecords[i].folder, i == 16 ? python_entry : kern_app_unavailable, kRecords[i].flags,
          menu_art_icon(i, false), menu_art_icon(i, true)};
}
}  // namespace

AppRecord g_app_table[kAppRecords] = {
    make(0),  make(1),  make(2),  make(3),  make(4),  make(5),  make(6),  make(7),
    make(8),  make(9),  make(10), make(11), make(12), make(13), make(14), make(15),
    make(16), make(17), make(18), make(19), make(20), make(21),
};
uint32_t g_app_name_message[kAppRecords] = {};

void app_table_set_python_entry(void (*entry)()) { g_python_entry = entry; }
void app_table_set_notes_entry(void (*entry)()) { g_notes_entry = entry; }

void menu_fill_addin_records() {
  for (uint32_t i = 0; i < kAppRecords; ++i) g_app_name_message[i] = kRecords[i].name;
  for (uint32_t i = 16; i < kAppRecords; ++i) g_app_table[i] = make(i);
}

void kern_app_unavailable(uint32_t, uint32_t) { kglue_message_box(3145, 3146, 3147); }

const StripKindRecord g_strip_kinds[kStripKinds] = {
    {0, 0, "@ROVUV", 606, kern_app_unavailable, menu_art_strip_icon(0)},
    {1, 0, "@GRAPH", 607, kern_app_unavailable, menu_art_strip_icon(1)},
    {2, 1, "@GRAPH", 608, kern_app_unavailable, menu_art_strip_icon(2)},
    {3, 2, "@TABLE", 609, kern_app_unavailable, menu_art_strip_icon(3)},
    {4, 0, "@CONICS", 610, kern_app_unavailable, menu_art_strip_icon(4)},
    {5, 1, "@CONICS", 611, kern_app_unavailable, menu_art_strip_icon(5)},
    {6, 0, "@STAT", 612, kern_app_unavailable, menu_art_strip_icon(6)},
    {7, 1, "@STAT", 613, kern_app_unavailable, menu_art_strip_icon(7)},
    {8, 2, "@EQUA", 617, kern_app_unavailable, menu_art_strip_icon(8)},
    {9, 0, "@RECUR", 619, kern_app_unavailable, menu_art_strip_icon(9)},
    {10, 0, "@NOTR", 621, notes_entry, menu_art_strip_icon(10)},
    {11, 1, "@ROVUV", 614, kern_app_unavailable, menu_art_strip_icon(11)},
    {12, 2, "@ROVUV", 2252, kern_app_unavailable, menu_art_strip_icon(12)},
    {13, 0, "@EQUA", 615, kern_app_unavailable, menu_art_strip_icon(13)},
    {14, 1, "@EQUA", 616, kern_app_unavailable, menu_art_strip_icon(14)},
    {15, 0, "@DYNA", 618, kern_app_unavailable, menu_art_strip_icon(15)},
    {16, 1, "@FINANCE", 620, kern_app_unavailable, menu_art_strip_icon(16)},
    {17, 0, "@SSHEET", 622, kern_app_unavailable, menu_art_strip_icon(17)},
    {18, 4, "@D-LOG4", 2934, kern_app_unavailable, menu_art_strip_icon(18)},
    {19, 5, "@D-LOG4", 2935, kern_app_unavailable, menu_art_strip_icon(19)},
    {20, 0, "@GEOM", 623, kern_app_unavailable, menu_art_strip_icon(20)},
    {21, 0, "@PICTPLT", 1911, kern_app_unavailable, menu_art_strip_icon(21)},
    {22, 0, nullptr, 0, nullptr, nullptr},
    {23, 0, nullptr, 0, nullptr, nullptr},
    {24, 0, nullptr, 0, nullptr, nullptr},
};

uint32_t strip_kind_find(StripDescriptor* d) {
  if (!d) return 0;
  for (const StripKindRecord& r : g_strip_kinds) {
    if (!r.folder || !d->folder) continue;
    if (std::strncmp(r.folder, d->folder, 8) != 0 || r.variant != d->variant) continue;
    *d = {r.kind, r.variant, r.folder, r.name_message, r.entry, r.icon};
    return 1;
  }
  d->icon = menu_art_strip_icon(-1);
  return 0;
}
