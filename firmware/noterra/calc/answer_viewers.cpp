// The answer viewers' slots; kern_install_modules fills them.
#include "firmware/noterra/calc/answer_viewers.h"

NotrAnswerViewers g_notr_answer_viewers = {nullptr, nullptr};
