#pragma once
// Shared pieces of the boxes: the key sets and one message printed in its
// own code page.
#include <cstdint>

#include "firmware/kernel/keys/key_read.h"

// The closing set and the yes/no set.
inline constexpr uint32_t kClosingKeys[] = {KEY_EXIT, KEY_AC, KEY_LEFT, KEY_RIGHT, KEY_QUIT};
inline constexpr uint32_t kYesNoKeys[] = {KEY_F1, KEY_EXIT, KEY_F6, KEY_QUIT};

// Prints message n with disp_print_xy at (x, work y) under the message's
// code-page font; returns the end x.
int msg_line_print(uint32_t n, int x, int y, int mode, int x_limit, uint16_t fg, uint16_t bg);
