/*
 * Defines the one switch table, its entries null until installed.
 */
#include "firmware/kernel/boot/kern_noterra_switches.h"

KernNoterraSwitches g_kern_noterra = {};
