#pragma once
// Shared between the function-key files only.
#include "firmware/kernel/fkey_bar/fkey.h"

extern const FkeyMenu kFkeyEmptyMenu;
void fkey_clear_app_menus();
// Puts a record pointer in place as it stands, null (unset) included.
void fkey_put_record(int32_t id, const FkeyMenu* record);
void fkey_bar_reset();

// The stacks and the application menu table, for the packed application
// context of the system-state table.
constexpr int kFkeyLevelWords = 21;
constexpr int kFkeyShownWords = 34;
extern int32_t g_fkey_levels[kFkeyLevelWords];
extern int32_t g_fkey_depth;
extern int32_t g_fkey_shown[kFkeyShownWords];
extern const FkeyMenu* g_fkey_app_menus[FKEY_APP_LAST - FKEY_APP_FIRST + 1];
extern uint32_t g_fkey_bar_hidden;
extern uint16_t g_fkey_lock_mask;
