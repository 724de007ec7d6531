#pragma once
// The key reader: the one way every screen gets keys. Turns key-matrix
// positions into KeyCodes under the shift and alpha machine and serves the
// function-key menus and the hooks on particular keys.
#include <cstdint>

// Control codes the reader itself acts on.
enum KeyCodes : uint32_t {
  KEY_XTHETAT = 30001, KEY_EXIT = 30002, KEY_MENU = 30003, KEY_EXE = 30004, KEY_CLIP_TOGGLE = 30005,
  KEY_SHIFT = 30006, KEY_ALPHA = 30007, KEY_OPTN = 30008, KEY_F1 = 30009, KEY_F6 = 30014,
  KEY_AC = 30015, KEY_VARS = 30016, KEY_UP = 30018, KEY_LEFT = 30020, KEY_RIGHT = 30021,
  KEY_DOWN = 30023, KEY_DEL = 30025, KEY_PRGM = 30028, KEY_QUIT = 30029, KEY_INS = 30033,
  KEY_SHIFT_END = 30035, KEY_CLIP_UP = 30041, KEY_CLIP_DOWN = 30044, KEY_FD = 30046,
  KEY_ALPHA_EXE = 30047, KEY_CLIP = 30050, KEY_CAPTURE = 30055, KEY_CAPTURE_DO = 30056,
  KEY_SHIFT_OPTN = 30059, KEY_ALPHA_NEG = 30070, KEY_CATALOG = 30100, KEY_TEST = 32000,
};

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
// The blink tick (1021) of the graph selection reaches only the reader
// that set this (to its context, g_kern_context + 1) around its key_read;
// every other reader (the main menu opened meanwhile) never sees it.
constexpr uint32_t kKeyBlinkTick = 1021;
extern uint8_t g_key_tick_reader;
