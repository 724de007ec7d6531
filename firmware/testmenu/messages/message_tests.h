#pragma once
// The message tests of the `--- TEST ---` menu's entry '4': the
// `--- Message TEST ---` menu, Old Type, the MessageCheck menu with its Error
// tour and Python screens, the Geometry tour, the Tabulon screen and the
// language list of the last-message runs. Firmware thread only.
#include <cstdint>

// The Old Type number: the 2-byte item "LangNo" (big-endian) in the running
// application's folder. Missing, unreadable or with no application running
// it reads 0, and then it cannot be written.
constexpr char kLangNoItem[] = "LangNo";
uint16_t test_langno_read();
void test_langno_write(uint16_t n);

void test_message_menu();
void test_message_check_menu();

// The tests behind the menus.
void test_old_type();
void test_error_tour();
void test_geometry_tour();
void test_tabulon_screen();
void test_last_message_menu();

// The screen builder of the Python application's messages 3131-3149: the
// screen of `id`'s group; the previous id is not looked at. Returns 1.
int msgtest_python_screens(int id, int prev_id);
// The ids MessageCheck's '2' runs, one of each group, in order.
constexpr int kPythonScreenIds[9] = {3131, 3132, 3134, 3136, 3137, 3138, 3142, 3145, 3148};
