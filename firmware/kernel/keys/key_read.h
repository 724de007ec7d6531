#pragma once
// The key reader: the one way every screen gets keys. Turns key-matrix
// positions into key codes (registry/key_codes.h) under the shift and alpha machine and serves the
// function-key menus and the hooks on particular keys.
#include <cstdint>

#include "registry/key_codes.h"

// Blocks until a key is delivered. Returns 1 for a character code, 0 for a
// control code. Flags bit 2 opens CATALOG in its second mode; `aux` is cleared.
uint32_t key_read(uint32_t* code, uint8_t flags, uint8_t* aux);
uint32_t key_read_plain(uint32_t* code);
// The token X,theta,T enters for the graph type in SETUP byte 24.
uint32_t key_xthetat_token();
void key_shift_menu_show();
void key_clip_menu_show();
// The status-area and colour-mode work before every key wait.
void key_prelude();

extern uint8_t g_key_hidden_state;  // 0..4, 255 while the add-in listing runs
extern uint32_t g_key_last_char;
extern uint32_t g_key_last_ctrl;
// The blink tick (KEY_BLINK_TICK) of the graph selection reaches only the reader
// that set this (to its context, g_kern_context + 1) around its key_read;
// every other reader (the main menu opened meanwhile) never sees it.
extern uint8_t g_key_tick_reader;

// A dropped script is typed between KEY_DROP_BEGIN and KEY_DROP_END. The
// screen whose text takes it sets g_key_drop_reader before each key_read:
// the two reach that read alone, and change neither the shift state nor the
// menus. While that screen sets g_key_drop_closes (to its context + 1)
// around a popup it opens over its text (a character chooser, the catalog), a drop that begins
// leaves the popup as EXIT leaves it, and every popup under it, until the
// start reaches the screen's own read. Every other read never sees them.
extern uint8_t g_key_drop_reader;
extern uint8_t g_key_drop_closes;
// The SHIFT and ALPHA menus put up or taken down for the shift state, as a
// key read does after its key.
void key_menus_follow_shift();
