// The modules built into the core: builtins, math and random. Their
// attributes are fixed: assigning to them is refused.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

// Makes the three modules (after the builtins dict exists). false = no memory.
bool core_modules_init();
// The module of that name (also __main__), or 0 (nothing raised) when it is
// not one of the core's.
Value core_module(Value name);
// True for the builtins, math and random modules.
bool core_module_is(Value module);
// Raises the AttributeError of an assignment to one of them; returns false.
bool core_module_refuse(Value name);

}  // namespace pyc
