#pragma once
// The message-screen test's shared screens that the message tests use.
#include <cstdint>

// A screen builder: shows message `id` where the calculator shows it and
// waits for its key (1), or shows nothing because `prev_id` belongs to the
// same group (0).
using MessageScreenBuilder = int (*)(int id, int prev_id);

// Five messages at x 36 on y 24, 48, ..., 120 in a popup frame
// (27, 9)-(357, 153); waits for a key and closes it.
void msgtest_popup5(int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5);
