#pragma once
// Long storage work (memory-file imports, document saves) shows the busy
// indicator and arms the AC/ON break at its start. Both belong to the
// kernel's status bar and key reading, which storage does not include:
// the kernel fills this table from the start-up list. An empty entry does
// nothing, so tests that never run the start-up list work without them.

struct StorageBusyHooks {
  void (*arm_break)();       // arm AC/ON as a break for the work that starts
  void (*show_busy)();       // draw the busy indicator
  void (*show_busy_once)();  // draw it unless it is already shown
};
extern StorageBusyHooks g_storage_busy;

void storage_arm_break();
void storage_show_busy();
void storage_show_busy_once();
