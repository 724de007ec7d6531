#pragma once
// The lock that eval_last_message's writers and the status record share.
#include <mutex>

std::mutex& eval_last_message_lock();
