#pragma once
// The PC keys the face library knows, by the virtual-key numbers of its
// keyboard table.
#include <cstdint>

// The virtual-key number of a Qt key, 0 for a key without one.
uint32_t qt_key_to_virtual_key(int qt_key);
