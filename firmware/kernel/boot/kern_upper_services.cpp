/*
 * Defines the kernel's table of upper services, empty until start-up fills it.
 */
#include "firmware/kernel/boot/kern_upper_services.h"

KernUpperServices g_kern_upper = {};
