#pragma once
// A test seam: when set, every step of a file write and replacement (the
// names below) asks the hook first. It returns 0 to go on, or an errno
// value with which the step fails; it may also end the process to model a
// crash at that point. Never set outside tests.
//   "create" "chmod" "write" "sync" "close" "rename" "syncdir", and "read"
//   for every read of an open file (a disk that fails under a reader)
using PlatFaultHook = int (*)(const char* step);
extern PlatFaultHook plat_fault_hook;

// 0, or the errno value the hook asks for (errno is then set to it).
int plat_fault(const char* step);
