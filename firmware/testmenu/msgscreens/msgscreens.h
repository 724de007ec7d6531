/*
 * Declares the builders that msgtest_show_id reaches through its range table, passing the number
 * to show and the one stepped to before. Their ranges join without gaps from 0 to 2400, and a
 * changed bound must be changed in the table too.
 */
#pragma once
// The screen builders of the message-screen test, one a range of message
// numbers (see msgtest_screen_table).
#include "firmware/testmenu/msgframe/msgframe.h"

int msgtest_screens_0(int id, int prev_id);     // 0-200
int msgtest_screens_201(int id, int prev_id);   // 201-401
int msgtest_screens_402(int id, int prev_id);   // 402-600
int msgtest_screens_601(int id, int prev_id);   // 601-804
int msgtest_screens_805(int id, int prev_id);   // 805-999
int msgtest_screens_1000(int id, int prev_id);  // 1000-1202
int msgtest_screens_1203(int id, int prev_id);  // 1203-1400
int msgtest_screens_1401(int id, int prev_id);  // 1401-1592
int msgtest_screens_1593(int id, int prev_id);  // 1593-1800
int msgtest_screens_1801(int id, int prev_id);  // 1801-2004
int msgtest_screens_2005(int id, int prev_id);  // 2005-2198
int msgtest_screens_2199(int id, int prev_id);  // 2199-2400
