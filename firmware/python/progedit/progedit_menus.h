#pragma once
// The editor's menus (application menus 20 to 107) and the command codes
// their keys deliver.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

constexpr int kPeditFirstMenu = 20, kPeditLastMenu = 107;
constexpr int kPeditMenuTop = 20, kPeditMenuBaseTop = 52, kPeditMenuSetup = 57, kPeditMenuBaseSetup = 80;
constexpr int kPeditClipMenu = 288;  // the first CLIP menu
constexpr int kPeditMenuSearch = 81, kPeditMenuFound = 87, kPeditMenuBaseSearch = 88;

enum PeditCode : uint32_t {
  PEDIT_SEARCH = 1,
  PEDIT_TOP = 3,
  PEDIT_BOTTOM = 4,
  PEDIT_SEARCH_AGAIN = 25,
  PEDIT_CASE = 30,
  PEDIT_CHAR = 34,
};

// The records, generated at build time from tools/menu-tables/progedit_menus.txt.
struct PeditMenuRecord {
  int16_t id;
  FkeyMenu menu;
};
extern const PeditMenuRecord g_pedit_menu_records[];
extern const int g_pedit_menu_record_count;

// Installs the records as application menus 20 to 107 (ids without a
// record show an empty bar).
void pedit_install_menus();
