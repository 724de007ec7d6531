#pragma once
// The System application's screens and resets. Each drawing routine draws
// one screen into the work area and returns; the confirmations run their
// own key loops. The test mode opens them. Firmware thread only.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

// Shown, never edited here; token strings from the caller.
struct SysappUserRecord {
  const char* user_name;
  const char* organization;
};

void sysapp_manager_screen(uint32_t page);
void sysapp_display_screen();
void sysapp_brightness_bar();
void sysapp_power_screen(uint32_t selected);
void sysapp_battery_screen();
void sysapp_user_name_screen(const SysappUserRecord* user);
void sysapp_reset_screen1();
void sysapp_reset_screen2();
// Until EXIT or QUIT.
void sysapp_wait_exit();

// Each asks "Reset OK?" (F1 goes on; EXIT, F6, QUIT cancel), then resets and
// shows "Reset!" until EXIT. A break (AC/ON) during a deletion shows the
// Break box instead.
void sysapp_reset_setup();
void sysapp_reset_main_memory();
void sysapp_reset_addin();
void sysapp_initialize_all();
void sysapp_format_sd();
// "Delete Add-ins?": 1 yes (F1), 0 no (EXIT, F6, QUIT).
uint32_t sysapp_ask_delete_addins();

enum SysappFileKind : uint32_t { SYSAPP_ADDIN = 1, SYSAPP_OTHER = 2, SYSAPP_LANGUAGE = 3 };
enum SysappDeleteKind : uint32_t { SYSAPP_DELETE_ADDINS = 1, SYSAPP_DELETE_ALL = 4 };
constexpr int32_t kSysappBreak = -46;
// By the three-letter extension, case-blind: "g3a" add-in, "g3l" language
// file, anything else (another length too) other.
uint32_t sysapp_file_kind(StoragePath path);
// Deletes the storage root's entries of a kind (folders and their contents
// too for SYSAPP_DELETE_ALL, never "_chkFdr"); undeletable entries stay and
// the walk goes on. kSysappBreak when AC/ON stopped it, else the search's
// end code.
int32_t sysapp_delete_files(uint32_t kind);
