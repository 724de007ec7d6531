#pragma once
// Shared by the graph calls of the probe's call table: token texts written
// in program text, records of a fixed size in hex, and results with their
// out-parameters (`name -> R key=<hex>`).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/orvantis-probe/call_table.h"

// A quoted program text turned into its 0-terminated token string.
bool graph_call_tokens(CallArgs& a, std::vector<uint8_t>& tokens);
// A hex record of exactly n bytes.
bool graph_call_record(CallArgs& a, size_t n, std::vector<uint8_t>& out);
// "R key=<hex>".
std::string graph_call_out(int64_t result, const char* key, const uint8_t* bytes, size_t n);
// A 0-terminated token text as hex with its 0.
std::string graph_call_text_hex(const uint8_t* text);

// The probe's own graph screen record, which the engine's calls take in
// place of a GraphScreen or PlotWindow argument; zeroed at every run.
struct GraphScreen;
GraphScreen* probe_graph_screen();
void probe_graph_screen_reset();
