#pragma once
// STAND-IN for the graph-screen service whose owner is not in the tree.
// Delete it with this file when the owner lands and switch the callers.

// Owner: the SETUP screen of an application folder (picture-background
// setting issue): 1 when a setting changed; here 0.
int pict_background_setting(const char* folder);
