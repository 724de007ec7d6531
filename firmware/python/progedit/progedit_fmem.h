#pragma once
// The function memories in the editor: the list, storing the program's
// text as a memory and recalling one into it.
#include <cstdint>

#include "firmware/python/progedit/progedit.h"

// 31000, 31001, 31007: the code the next pass takes instead of a key (0:
// none).
uint32_t pedit_function_memory(PeditState& e, uint32_t code);
// 31000 and 31001 on a text of their own (the search line): the code the
// next step takes, as above.
uint32_t pedit_fmem_list();
uint32_t pedit_fmem_store(const char* text);
