#pragma once
// What the two viewers share: opening and closing their menu level, and
// the keys that are the same in both.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// Menu 0 empty, the OPTN family of the viewers, the families disabled but
// OPTN, one level: saved and put back by view_leave.
void view_enter();
void view_leave();

enum ViewKeyAnswer : int { VIEW_GO_ON = 0, VIEW_CLOSE = 1 };
// A key both viewers take: EXIT, EXE, QUIT (VIEW_CLOSE), AC/ON (closes a
// sub-menu, else VIEW_CLOSE), the conversions of `value` into the held
// `line`, and SHIFT+MENU's V-Window memory; VIEW_GO_ON for the rest.
int view_common_key(uint32_t code, const CalcValue* value, char* line, bool* held);
