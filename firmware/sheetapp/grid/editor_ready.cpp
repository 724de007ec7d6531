// The check every sheet screen makes before it draws or writes anything.
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "registry/error_codes.h"

bool sheet_editor_ready() {
  if (g_sheet_edit.sheet_name[0] && sheet_check_item(g_sheet_edit.sheet_name) == 0) return true;
  kglue_error_box(ERR_MEMORY);
  return false;
}
