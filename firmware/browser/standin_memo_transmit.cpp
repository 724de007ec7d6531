// STAND-IN until its screen lands: the transmit question.
#include "firmware/browser/browse_internal.h"

// "No": nothing is sent.
int browse_transmit_question() { return 0; }
