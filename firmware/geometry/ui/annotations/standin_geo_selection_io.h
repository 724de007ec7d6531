#pragma once
// Stands in for the selection records (wt-gu2, the selection classes) until
// they land; that change deletes this file and switches its callers.
#include <cstdint>

class CPReadFile;
class CPWriteFile;
class GeometrySelection;

// The selection's menu code as a big-endian u32, then its record.
void geo_selection_write(CPWriteFile& file, GeometrySelection* selection);
// Reads the menu code; no class can be made here, so the record is damaged
// (error 25) and the answer is null.
GeometrySelection* geo_selection_read(CPReadFile& file);
