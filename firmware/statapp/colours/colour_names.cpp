/*
 * Turns a stored colour code into its name's message; a code above 7 falls back to entry 0.
 */
#include "firmware/statapp/colours/colour_names.h"

#include "registry/message_ids.h"

namespace {
constexpr int32_t kColourMessages[8] = {MSG_BLACK, MSG_BLUE,    MSG_GREEN,  MSG_CYAN,
                                        MSG_RED,   MSG_MAGENTA, MSG_YELLOW, MSG_WHITE};
}  // namespace

int32_t stat_colour_message(uint8_t colour) { return kColourMessages[colour < 8 ? colour : 0]; }
