#pragma once
// STAND-IN for the screens of other layers that some message-screen cases
// call and whose owners are not in the tree. Each prints its name in the
// first text row and waits for one key, so that a run keeps its key count.
// Delete it with this file when the owners land and switch the callers.

// Owner: the screen of another layer that a message-screen case calls by
// this name (the builders' tables name each one).
void standin_screen_service(const char* name);
