#pragma once
// Long storage work (memory-file imports, document saves) shows the kernel's
// busy indicator and arms the AC/ON break at its start.

void storage_arm_break();
void storage_show_busy();
void storage_show_busy_once();
