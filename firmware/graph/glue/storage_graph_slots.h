#pragma once
// Puts graphing's view windows, function items, colours, Table range and
// recursion refresh into storage's table (storage/graphcond/graph_services.h).
void graph_install_storage_services();

// The import's needs (import_colour_slots.cpp): an imported function's colour
// entry put back to its default (0, or an error that stops the import), and
// the Recursion formulas refreshed.
int graph_color_entry_reset(const char* item, int kind, int entry);
void graph_recursion_refresh();
