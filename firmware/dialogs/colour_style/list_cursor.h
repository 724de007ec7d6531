#pragma once
// UP and DOWN on a 1-based list cursor with wrap-around, keeping the cursor
// among the `visible` rows shown from `first`.
void list_cursor_move(unsigned key, int* cursor, int* first, int count, int visible);
