#pragma once
// Storage's side of the kernel's start, resets and launches: fills the
// kernel's table (firmware/kernel/kern_storage_services.h) and the flash
// driver's write-guard report. Called from the start-up list, and by tests
// that drive the kernel and storage without it; calling it again is
// harmless.
void storage_install_kernel_services();
