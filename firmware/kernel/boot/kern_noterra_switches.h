#pragma once
// Noterra's enter, leave and strip switches change main memory's world
// through the storage packs, so they live above storage
// (firmware/noterra/notrswitch). The kernel's launches, jump codes and strip
// keys reach them through this table, which the start-up list fills. With an
// entry empty Noterra is refused, a strip toggle finds no strip and the
// other switches do nothing.
#include <cstdint>

struct KernNoterraSwitches {
  uint32_t (*enter)();         // main memory ready for Noterra: 1, or 0 refused (reported)
  void (*leave)();             // before any other launch while Noterra runs
  uint32_t (*strip_leave)();   // jump code 6: from the strip application back to Noterra
  uint32_t (*strip_toggle)();  // jump code 8: 0 when a strip ran and came back, else the refusal
  uint32_t (*strip_resume)();  // SHIFT and -> in Noterra: 1 done, 0 refused
};
extern KernNoterraSwitches g_kern_noterra;
