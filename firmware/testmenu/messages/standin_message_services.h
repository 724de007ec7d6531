#pragma once
// STAND-IN for the services the message tests call whose owners are not in
// the tree. Each prints its name in the first text row and waits for one key,
// so that a tour keeps its key count. Each names its owner; delete it with
// this file when the owner lands and switch the callers.
#include <cstdint>

// Owner: the value-input screen of the screen layer: `count` label messages
// (0 a blank row) over a value field.
void msgtest_value_input_screen(const int32_t* labels, int count);
// Owner: the screen of another layer that a message-screen case calls by
// this name (the builders' tables name each one).
void standin_screen_service(const char* name);
