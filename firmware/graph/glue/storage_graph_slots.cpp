/*
 * Fills storage's global table with graphing's functions, so that storage reaches windows,
 * function texts, colours and the Table range through pointers. Entries are matched by position,
 * so their order must follow the table's declaration.
 */
#include "firmware/graph/glue/storage_graph_slots.h"

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/storage/graphcond/graph_services.h"

void graph_install_storage_services() {
  g_storage_graph = {vwin_read,
                     vwin_write,
                     vwin_read_right,
                     vwin_write_right,
                     vwin_make_initial,
                     vwin_discard_previous,
                     table_range_write,
                     graph_func_text_ptr,
                     graph_func_text_length,
                     graph_color_item_default,
                     graph_color_entry_reset,
                     graph_recursion_refresh};
}
