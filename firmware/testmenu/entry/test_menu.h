#pragma once
// The hidden test menu: its gate, the menu over whatever screen waited for
// a key, and the save and restore of that screen's cursor. The key reader
// reaches it through its hooks (firmware/kernel/keys/key_hooks.h), filled by
// test_menu_install. Firmware thread only.
#include <cstdint>

#include "firmware/screen/popup/popup_frame.h"

// The text graph function 13 must hold, byte for byte with its terminator.
constexpr char kTestGateText[] = "QUERNDOL";
constexpr uint8_t kTestGateFlag = 0x80;
// Room one menu level needs on the running stack (its saved work area and
// more); below it a test-mode code opens no further menu.
constexpr int32_t kTestMenuStackNeed = 64 * 1024;

// The free-stack measure the menu and the viewer go by (kern_stack_free;
// tests replace it).
extern int32_t (*g_testmenu_stack_free)();

// 1 when graph function 13 holds the gate text and its flag bit 0x80 is set.
uint32_t test_mode_gate();
// The menu until EXIT or QUIT; the screen, cursor and function keys under
// it come back.
void test_mode_menu();
// Fills the key reader's test-mode hooks and its add-in listing (the fill
// tool).
void test_menu_install();

// The cursor as a test screen saves it (text and graphic cursor words).
void test_save_cursor(CursorState* state);
// Puts a saved cursor back: a graphic cursor clamped to the work area, a
// text cursor only at a valid cell; off when it was off.
void test_restore_cursor(const CursorState* state);
