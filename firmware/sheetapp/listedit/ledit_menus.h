#pragma once
// The list editor's function-key menus: the stored records (generated from
// tools/sheet/ledit_menus.tsv) and their installation as menus 0-30.
#include "firmware/kernel/fkey_bar/fkey.h"

constexpr int kLeditStoredMenuCount = 32;
constexpr int kLeditMenuCount = 31;  // installed as application menus 0-30
extern const FkeyMenu kLeditStoredMenus[kLeditStoredMenuCount];

// Copies the records into `work` and installs them as menus 0-30: menu 2 is
// the base record without its F6 entry, menu 24 the hypergeometric record
// again, and in examination mode menu 28's F1 delivers 36 instead of
// opening the CSV menu. Then opens the base menu as a level and builds the
// OPTN, VARS, SHIFT, PRGM and ALPHA families of the editor.
void ledit_install_menus(FkeyMenu* work);
