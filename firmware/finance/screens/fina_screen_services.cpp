/*
 * Holds the shared service table, with every entry null at first.
 */
#include "firmware/finance/screens/fina_screen_services.h"

FinaScreenServices g_fina_screen_services = {};
