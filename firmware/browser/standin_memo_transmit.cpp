// STAND-INS until their screens land: the Noterra memo reader and the
// transmit question.
#include "firmware/browser/browse_internal.h"

// No memo: the browser shows "No Memo".
int browse_noterra_memo(const StorageUnit*) { return -1; }
// "No": nothing is sent.
int browse_transmit_question() { return 0; }
