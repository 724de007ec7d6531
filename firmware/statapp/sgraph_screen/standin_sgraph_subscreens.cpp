// STAND-INS until their owners land; see standin_sgraph_subscreens.h.
#include "firmware/statapp/sgraph_screen/standin_sgraph_subscreens.h"

namespace {
constexpr int kCarryOn = -30;
}  // namespace

int sgraph_format_dialog(GraphScreen*, uint8_t*, uint8_t*) { return kCarryOn; }
