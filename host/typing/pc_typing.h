#pragma once
// The typing rules' outside world, the same for every host: the face
// library's keyboard table and the calculator's character set. The window
// adds its own key drawing and key-log hooks on top.
#include "host/core/key_typing.h"

// Hooks with the face table and the charset; a face key is pressed as a PC
// key (the held key, waiting in the typing backlog when the queue is full).
TypingHooks pc_typing_hooks();
