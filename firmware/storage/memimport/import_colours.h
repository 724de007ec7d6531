#pragma once
// Colours of imported graph functions and recursion formulas: an imported
// function's entry in its colour item is reset and marked, and the file's
// colour item then sets only the marked entries.
#include <cstdint>

#include "firmware/storage/memimport/memfile_layout.h"

struct ImportColours {
  bool function[21] = {};  // graph functions 1..20 of "main"
  bool recursion[4] = {};  // "AN", "BN", "CN" as 1..3
};

// For a record of "main" about to be created: 0, or -4 when a reset failed.
int import_colour_prepare(ImportColours* colours, const char* name);
// 1 when the record is a colour item ("GCOLOR", "GRECUR" of "main"), which
// is never created: its bytes set the marked entries of the stored item.
int import_colour_item(const ImportColours& colours, const MemRecord& rec);
// 1 for "AN", "BN" or "CN" of "main".
int import_is_recursion_item(const MemRecord& rec);
