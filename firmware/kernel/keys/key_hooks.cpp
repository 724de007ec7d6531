/*
 * Defines the key reader's hook table, zeroed so each hook starts empty.
 */
#include "firmware/kernel/keys/key_hooks.h"

KeyHooks g_key_hooks = {};
