/*
 * Passes storage's break-arming and busy-indicator requests straight on to the kernel, keeping no
 * state here.
 */
#include "firmware/storage/busy_hooks/storage_busy.h"

#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/statusbar/statusbar.h"

void storage_arm_break() { break_arm(); }

void storage_show_busy() { sbar_busy_show(); }

void storage_show_busy_once() { sbar_busy_show_once(); }
