#pragma once
// The one list of what every module puts into the kernel's tables (key
// hooks, menu builders, application entries) before the first key wait.
// Programs that drive modules without starting the kernel call it first.

// Runs every module's install function in order; calling it again is harmless.
void kern_install_modules();

// The firmware thread's entry: installs every module, then runs the kernel.
// Never returns.
[[noreturn]] void kern_thread_entry();
