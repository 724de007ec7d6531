#pragma once
// Test entries that stand in for the firmware: "echo" shows every key event
// it receives, "stall" never waits for a key.
#include <string>

#include "host/core/firmware_thread.h"

// The entry of a scene, or null for an unknown name.
FirmwareEntry headless_scene(const std::string& name);
