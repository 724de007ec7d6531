#pragma once
// One simulator window at a time: a lock file in the user's runtime folder,
// held with flock for the life of the process (a crash leaves no stale lock).
#include <string>

// Takes the lock; false when another process holds it.
bool host_instance_acquire();
std::string host_instance_lock_path();

// Takes the lock, waiting up to `seconds` for another holder to let go
// (the restart into or out of examination mode waits for its predecessor).
bool host_instance_acquire_wait(double seconds);
