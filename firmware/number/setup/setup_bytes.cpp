/*
 * Defines the one shared SETUP record, all bytes zero at start.
 */
#include "firmware/number/setup/setup_bytes.h"

uint8_t g_setup_record[kSetupSize] = {};
