// The transmit question of the file browser: the link's "Transmit OK?".
#include "firmware/browser/browse_internal.h"
#include "firmware/link/settings/link_settings.h"

int browse_transmit_question() { return link_transmit_confirm(); }
