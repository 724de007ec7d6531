// stat_run_command: the saved values in, the graph work lists cleared around
// the body, the body's answer out.
#include "firmware/statapp/dispatch/stat_dispatch.h"

#include "firmware/statgraph/worklists/stat_worklists.h"

StatCommandBody stat_command_body(uint32_t code) {
  for (int i = 0; i < kStatDistBodyCount; ++i)
    if (kStatDistBodies[i].code == code) return kStatDistBodies[i].body;
  for (int i = 0; i < kStatTestBodyCount; ++i)
    if (kStatTestBodies[i].code == code) return kStatTestBodies[i].body;
  return nullptr;
}

int stat_run_command(uint32_t code) {
  // Zeroed records: a fresh item's code and graph_ok start at 0.
  StatParams p = {};
  StatParamsX x = {};
  if (stat_params_read(&p, &x) != 0) {
    // Either item missing or of another size: both come back as defaults.
    // When they cannot be stored the command runs on the defaults in hand.
    stat_params_defaults_all(&p, &x);
    stat_params_write_all(&p, &x);
  }
  sgraph_delete_apst_lists();
  stat_set(&p, STAT_CODE, static_cast<int16_t>(code));
  stat_set(&p, STAT_GRAPH_OK, 0);
  const StatCommandBody body = stat_command_body(code);
  const int result = body ? body(&p, &x) : kStatNoCommand;
  sgraph_delete_apst_lists();
  return result;
}
