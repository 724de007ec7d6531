// STAND-INS until their owners land; see standin_sgraph_format_owners.h.
#include "firmware/statapp/sgraph_format/standin_sgraph_format_owners.h"

#include "firmware/dialogs/errbox/errbox.h"

int sgraph_format_graph_function(int) { return -30; }

int sgraph_format_sheet_linked() {
  err_report(4);
  return 0;
}
