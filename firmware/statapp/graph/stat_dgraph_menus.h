#pragma once
// The statistics graph's function-key menus, saved and put back around
// the screen.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/menu_families/menus.h"
#include "firmware/statapp/results/stat_screen_frame.h"

struct StatDgraphMenus {
  StatScreenSave saved;
  FkeyMenu menus[kShiftWorkRecords];
};
// Saves the menus and families, sets the disable mask and installs the
// graph's menus on a new level.
void stat_dgraph_menus_open(StatDgraphMenus* m, int number);
// Closes the level and restores everything saved.
void stat_dgraph_menus_close(const StatDgraphMenus* m);
// The OPTN family again (after a picture memory was stored or recalled).
void stat_dgraph_optn_rebuild();
