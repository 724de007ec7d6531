#pragma once
// The SET UP screen behind the graph screens' SET UP key. That screen lives
// above graph, so the start-up list fills the hook; while it is empty the
// key changes nothing.
#include <cstdint>

// Runs the SET UP screen of an application folder; `changed` (may be null)
// becomes 1 when a setting changed.
extern int (*g_graph_app_setup_screen)(const char* folder, int32_t* changed);

// The SET UP screen of `folder`: 1 when a setting changed, else 0.
int pict_background_setting(const char* folder);
