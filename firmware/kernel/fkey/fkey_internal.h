#pragma once
// Shared between the function-key files only.
#include "firmware/kernel/fkey/fkey.h"

extern const FkeyMenu kFkeyEmptyMenu;
void fkey_clear_app_menus();
void fkey_bar_reset();
