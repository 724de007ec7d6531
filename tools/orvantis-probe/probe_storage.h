#pragma once
// Helpers shared by the storage memory's probe commands.
#include <string>

#include "tools/orvantis-probe/probe.h"

// Takes "--documents D" out of the arguments, points the Documents folder
// at D and makes the storage folders; false when the option is missing.
bool probe_storage_documents(ProbeArgs& args);
// Hex text (two digits a byte) to bytes; false when malformed.
bool probe_parse_hex(const std::string& hex, std::string& out);
// Bytes as lower-case hex.
std::string probe_hex(const std::string& bytes);
