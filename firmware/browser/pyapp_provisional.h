#pragma once
// PROVISIONAL: the Python application's entry until the application lands.
// Shows the browser in its Python mode (mode 12, EXIT ignored at the start)
// again and again; never returns. The Python application's provisional
// entry calls it. With `on_answer`, every answer of the browser goes there
// (SHELL opens the shell) and the caller keeps its own exit hook.
#include <cstdint>

#include "firmware/storage/fls/fls.h"

using BrowseAnswerHook = void (*)(uint32_t key, const StorageUnit* path);
void browse_pyapp_provisional(BrowseAnswerHook on_answer = nullptr);
