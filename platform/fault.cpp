/*
 * Lets an optional hook make a step fail; without a hook or an error, errno stays untouched.
 */
#include "platform/fault.h"

#include <cerrno>

PlatFaultHook plat_fault_hook = nullptr;

int plat_fault(const char* step) {
  if (!plat_fault_hook) return 0;
  int err = plat_fault_hook(step);
  if (err) errno = err;
  return err;
}
