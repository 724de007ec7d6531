#pragma once
// One simulator per storage folder: a lock file inside the Documents
// folder's Brenu/ and the storage folder itself (which another Documents
// folder may reach through a link), held with flock for the life of the
// process (a crash leaves no stale lock). The window and orvantis-headless
// both take it.
#include <string>

enum class InstanceLock { Taken, InUse, CannotCreate };

// Takes the lock of the current Documents folder (errno set when it cannot
// be created). Taking it again for the same folder is Taken.
InstanceLock host_instance_lock();
// host_instance_lock() == Taken.
bool host_instance_acquire();
std::string host_instance_lock_path();

// Takes the lock, waiting up to `seconds` for another holder to let go
// (the restart into or out of examination mode waits for its predecessor):
// Taken, InUse once the time is up, or CannotCreate at once (errno set).
InstanceLock host_instance_lock_wait(double seconds);
