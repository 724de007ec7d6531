// Reading the condition container back from the editor sheet's item, when
// an apply of conditional formats failed half-way.
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/editstate/sheet_edit_internal.h"
#include "firmware/sheet/editstate/sheet_streams.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheet/item/sheet_item.h"

int sheet_reload_conditions_quiet() {
  sheet_edit_reset_conditions();
  SheetBase base;
  if (!sheet_base_find(g_sheet_edit.sheet_name, &base) || !sheet_item_sound(base.data, base.size)) return 4;
  SheetStreams s;
  if (!sheet_read_streams(base.data, base.size, &s)) return 4;
  // An item without stream B has no records: the container stays empty.
  if (!s.packed || !s.b) return 0;
  return sheet_unpack_conditions(base.data + sheet_stream_b_data(s), s.b_size - kSheetStreamHeader) ? 0 : 4;
}
