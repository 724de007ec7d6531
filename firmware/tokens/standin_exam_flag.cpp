// STAND-IN for the examination mode's feature flag: unit names show except
// while examination mode runs. Delete when the examination mode provides
// kern_exam_masked_flag.
#include "firmware/tokens/token_text.h"
#include "host/core/host_settings.h"

int kern_exam_masked_flag() { return host_exam_state == EXAM_ON ? 0 : 1; }
