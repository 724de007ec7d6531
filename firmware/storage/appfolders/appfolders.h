#pragma once
// The application folders of main memory, the folder list and reset around
// a Noterra pack, the "@REV2" room rule and the Dyna settings record.
#include <cstdint>

constexpr int kAppFolderCount = 16;
// The sixteen folders in their fixed order, ended by an empty entry.
extern const char* const AppFolderNames[kAppFolderCount + 1];
constexpr uint32_t kNotrFolderIndex = 102;
constexpr int kFolderListRoom = 148;
constexpr uint32_t kFolderListModeNoRev = 0x1000;
constexpr uint32_t kFolderListModeNoRev2 = 0x800;
constexpr uint32_t kDynaRecordSize = 44;

void var_app_folder_create();
// Names of the folders that hold items, 8 bytes each, into out[148][8].
int var_app_folder_list(uint32_t mode, uint8_t (*out)[8]);
int var_app_folder_reset(uint32_t mode);
void var_folder_clear(const char* folder);
// 1 when "@REV2" may grow by n bytes: always, unless Noterra runs; then
// only while its region stays below g_rev2_limit.
int var_rev2_room_ok(uint32_t n);
// The limit the kernel records when Noterra starts (0 outside Noterra).
extern uint32_t g_rev2_limit;

int var_dyna_read(uint8_t* out44);
int var_dyna_write(const uint8_t* record44);
int var_dyna_write_default();
