#pragma once
// STAND-IN (owner: copying a regression formula into a graph function).
// Nothing is copied here (0: the screen stays). Delete this file and its .cpp
// when the owner lands.

int sgraph_copy_regression();
