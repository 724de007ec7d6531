#pragma once
// The 44 function-key menus of the SET screen, made at build time from
// tools/stat/graphset_menus.tsv: the screen installs them as application
// menus 0-43 for as long as it runs.
#include "firmware/kernel/fkey_bar/fkey.h"

constexpr int kStatGraphSetMenuCount = 44;
constexpr int32_t kStatMenuLinked = 40;  // empty: a colour that follows the Color Link
extern const FkeyMenu kStatGraphSetMenus[kStatGraphSetMenuCount];
