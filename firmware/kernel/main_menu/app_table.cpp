/*
 * Ties application folders and strip kinds to an entry function, a name message and an icon. The
 * Python and Notes entries go through small wrappers that test a registered function pointer when
 * called, so those functions can be installed after the tables are built; the other entries show
 * the unavailable message. The name messages stay zero until menu_fill_addin_records runs.
 * strip_kind_find completes a strip's descriptor from the constant kind table.
 */
#include "firmware/kernel/main_menu/app_table.h"

#include <cstring>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/main_menu/menu_art.h"
#include "registry/message_ids.h"

namespace {
// Null means not installed, and the wrappers below then show the unavailable message.
void (*g_python_entry)() = nullptr;
void (*g_notes_entry)() = nullptr;

// Python's entry takes no arguments and never returns.
void python_entry(uint32_t a, uint32_t b) {
  // The two arguments go only to the fallback; the installed function is called without them.
  if (!g_python_entry) return kern_app_unavailable(a, b);
  g_python_entry();
}

// The Notes strip kind's entry takes its two arguments and runs Noterra.
void notes_entry(uint32_t a, uint32_t b) {
  if (!g_notes_entry) return kern_app_unavailable(a, b);
  g_notes_entry();
}

// The constant part of an application record. make adds the entry and icons, and the name message
// goes to the separate array g_app_name_message under the same index.
struct Fixed {
  const char* folder;
  uint32_t flags;
  uint32_t name_message;
};
// The position here is the record number and also picks the icon pair, so the order must match the
// pictures. Python must stay at 16, the number make tests for.
constexpr Fixed kRecords[kAppRecords] = {
    {"@ROVUV", 0, MSG_APP_ROV_UVUDOV},     {"@STAT", 0, MSG_APP_STATISTICS},    {"@NOTR", 0x10000, MSG_APP_NOTERRA},
    {"@SSHEET", 0, MSG_APP_SPREADSHEET},   {"@GRAPH", 0, MSG_APP_GRAPH},        {"@DYNA", 0, MSG_APP_DYNA_GRAPH},
    {"@TABLE", 0, MSG_APP_TABLE},          {"@RECUR", 0, MSG_APP_RECURSION},    {"@CONICS", 0, MSG_APP_CONIC_GRAPHS},
    {"@EQUA", 0, MSG_APP_EQUATION},        {"@PROG", 0x10000, MSG_APP_PROGRAM}, {"@FINANCE", 0, MSG_APP_FINANCIAL},
    {"@D-LOG4", 0, MSG_APP_D_LOG4},        {"@LINK", 0x10000, MSG_APP_LINK},    {"@MEMORY", 0x10000, MSG_APP_MEMORY},
    {"@SYSTEM", 0, MSG_APP_SYSTEM},        {"@PYTHON", 0, MSG_PYTHON},          {"@GEOM", 0, MSG_GEOMETRY},
    {"@PICTPLT", 0, MSG_APP_PICTURE_PLOT}, {"@3DGRAPH", 0, MSG_APP_3D_GRAPH},   {"@CONV", 0, MSG_APP_CONVERSION},
    {"@TABULON", 0, MSG_APP_TABULON},
};

// Does not check i, which must be below kAppRecords.
AppRecord make(uint32_t i) {
  return {kRecords[i].folder, i == 16 ? python_entry : kern_app_unavailable, kRecords[i].flags,
          menu_art_icon(i, false), menu_art_icon(i, true)};
}
}  // namespace

// Filled during static initialization, because menu_art_icon is not constexpr; an initializer in
// another source file may run earlier and find the records still zero.
AppRecord g_app_table[kAppRecords] = {
    make(0),  make(1),  make(2),  make(3),  make(4),  make(5),  make(6),  make(7),
    make(8),  make(9),  make(10), make(11), make(12), make(13), make(14), make(15),
    make(16), make(17), make(18), make(19), make(20), make(21),
};
uint32_t g_app_name_message[kAppRecords] = {};

// Takes effect at the next launch without touching the table, and passing null brings the
// unavailable message back.
void app_table_set_python_entry(void (*entry)()) { g_python_entry = entry; }
void app_table_set_notes_entry(void (*entry)()) { g_notes_entry = entry; }

void menu_fill_addin_records() {
  // Names are written for the whole table, but only records from 16 up are rebuilt; the earlier
  // ones keep their current contents.
  for (uint32_t i = 0; i < kAppRecords; ++i) g_app_name_message[i] = kRecords[i].name_message;
  for (uint32_t i = 16; i < kAppRecords; ++i) g_app_table[i] = make(i);
}

// The three message ids are computed from the first, so they must stay consecutive in the
// registry.
void kern_app_unavailable(uint32_t, uint32_t) {
  kglue_message_box(MSG_ONLY_PYTHON_AVAILABLE, MSG_ONLY_PYTHON_AVAILABLE + 1, MSG_ONLY_PYTHON_AVAILABLE + 2);
}

// The kind equals the row's position and picks the icon. Rows may share a folder, so the variant
// tells them apart: "@EQUA" with 0, 1 and 2 gives kinds 13, 14 and 8. The rows with a null folder
// are empty places that the search passes over.
const StripKindRecord g_strip_kinds[kStripKinds] = {
    {0, 0, "@ROVUV", MSG_STRIP_RUN, kern_app_unavailable, menu_art_strip_icon(0)},
    {1, 0, "@GRAPH", MSG_STRIP_GRAPH, kern_app_unavailable, menu_art_strip_icon(1)},
    {2, 1, "@GRAPH", MSG_STRIP_GRAPH_COMPARE, kern_app_unavailable, menu_art_strip_icon(2)},
    {3, 2, "@TABLE", MSG_STRIP_TABLE, kern_app_unavailable, menu_art_strip_icon(3)},
    {4, 0, "@CONICS", MSG_STRIP_CONICS, kern_app_unavailable, menu_art_strip_icon(4)},
    {5, 1, "@CONICS", MSG_STRIP_CONICS_GRAPH, kern_app_unavailable, menu_art_strip_icon(5)},
    {6, 0, "@STAT", MSG_STRIP_STATISTICS, kern_app_unavailable, menu_art_strip_icon(6)},
    {7, 1, "@STAT", MSG_STRIP_STAT_GRAPH, kern_app_unavailable, menu_art_strip_icon(7)},
    {8, 2, "@EQUA", MSG_STRIP_SOLVER, kern_app_unavailable, menu_art_strip_icon(8)},
    {9, 0, "@RECUR", MSG_STRIP_RECURSION, kern_app_unavailable, menu_art_strip_icon(9)},
    {10, 0, "@NOTR", MSG_STRIP_NOTES, notes_entry, menu_art_strip_icon(10)},
    {11, 1, "@ROVUV", MSG_STRIP_MATRIX_EDITOR, kern_app_unavailable, menu_art_strip_icon(11)},
    {12, 2, "@ROVUV", MSG_STRIP_VECTOR_EDITOR, kern_app_unavailable, menu_art_strip_icon(12)},
    {13, 0, "@EQUA", MSG_STRIP_SIMUL_EQUATION, kern_app_unavailable, menu_art_strip_icon(13)},
    {14, 1, "@EQUA", MSG_STRIP_POLY_EQUATION, kern_app_unavailable, menu_art_strip_icon(14)},
    {15, 0, "@DYNA", MSG_STRIP_DYNAMIC_GRAPH, kern_app_unavailable, menu_art_strip_icon(15)},
    {16, 1, "@FINANCE", MSG_STRIP_FINANCIAL, kern_app_unavailable, menu_art_strip_icon(16)},
    {17, 0, "@SSHEET", MSG_STRIP_SPREADSHEET, kern_app_unavailable, menu_art_strip_icon(17)},
    {18, 4, "@D-LOG4", MSG_STRIP_D_LOG_TOP, kern_app_unavailable, menu_art_strip_icon(18)},
    {19, 5, "@D-LOG4", MSG_STRIP_D_LOG_RESULT, kern_app_unavailable, menu_art_strip_icon(19)},
    {20, 0, "@GEOM", MSG_STRIP_GEOMETRY, kern_app_unavailable, menu_art_strip_icon(20)},
    {21, 0, "@PICTPLT", MSG_PICTURE_PLOT, kern_app_unavailable, menu_art_strip_icon(21)},
    {22, 0, nullptr, 0, nullptr, nullptr},
    {23, 0, nullptr, 0, nullptr, nullptr},
    {24, 0, nullptr, 0, nullptr, nullptr},
};

// On a match the whole descriptor is overwritten and its folder then points at the table's own
// string. On a miss only the icon changes, so the caller must check the result before using the
// entry.
uint32_t strip_kind_find(StripDescriptor* d) {
  if (!d) return 0;
  for (const StripKindRecord& r : g_strip_kinds) {
    // strncmp may not be given a null pointer, so both folders are tested first.
    if (!r.folder || !d->folder) continue;
    // Comparing at most 8 bytes lets a full-length name such as "@FINANCE" match even without a
    // terminator. For "@GRAPH" with variant 1, kind 1 is passed over because its variant is 0, and
    // kind 2 matches.
    if (std::strncmp(r.folder, d->folder, 8) != 0 || r.variant != d->variant) continue;  // ascii: app folders
    *d = {r.kind, r.variant, r.folder, r.name_message, r.entry, r.icon};
    return 1;
  }
  // -1 lies outside the strip pictures and so selects the default one.
  d->icon = menu_art_strip_icon(-1);
  return 0;
}
