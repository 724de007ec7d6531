#pragma once
// Calculator keys by name, as the headless tool and key scripts write them.
#include <cstdint>
#include <string>

// True and the key-matrix position of a key name such as "F1" or "EXE".
bool key_name_position(const std::string& name, int32_t* column, int32_t* row);
