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
