#pragma once
// The text of a traced value as the trace lines show it.
#include "firmware/number/stored/bcd_real.h"
#include "firmware/screen/messages/msg_types.h"

// The value in a 13-character field with its leading blanks dropped, in
// the calculator's character set; for an error value the error message,
// in its code page.
MsgText sgraph_value_text(const BcdReal& value);
