#pragma once
// The graph data's access to main memory: items of fixed record sizes that
// read as missing when their size differs (an item imported from a file may
// have any size), and whole-record writes that replace such an item. Nothing
// is read or written outside an item. Firmware thread only.
#include <cstdint>

#include "firmware/storage/graphcond/graph_services.h"

constexpr char kGraphMainFolder[] = "main";
constexpr char kGraphWorkFolder[] = "@APLWORK";
constexpr uint8_t kGraphTypeFunction = 200;  // kind 2: functions, formulas, colours
constexpr uint8_t kGraphTypeWindow = 138;    // kind 5: "VWIN", "VWINR", "FACTOR"
constexpr uint8_t kGraphTypeWork = 211;      // kind 255: the items of "@APLWORK"
constexpr uint8_t kGraphTypeGeneral = 212;   // "RANGE", "RECRG"

// The size main memory gives a record of n bytes.
constexpr uint32_t gitem_rounded(uint32_t n) { return (n + 3) & ~3u; }

// The bytes of an item whose size is exactly `size` (any size when 0), or
// null when it is missing or of another size; `size_out` gets its size.
uint8_t* gitem_data(const char* folder, const char* name, uint32_t size, uint32_t* size_out = nullptr);
// Writes a whole record of `size` bytes (stored rounded up to a multiple of
// 4, the rest zero): an item of that size is overwritten, one of another
// size replaced. 0, or 4 when it cannot be made.
int gitem_store(const char* folder, const char* name, uint8_t type, const void* data, uint32_t size);
// Writes n bytes at `offset` of a record of `size` bytes; a missing item (or
// one of another size) is first made from `initial` (zeros when null).
// 0 or 4; an offset outside the record writes nothing and gives 4.
int gitem_patch(const char* folder, const char* name, uint8_t type, uint32_t size, const void* initial, uint32_t offset,
                const void* data, uint32_t n);
// Deletes an item when it exists.
void gitem_delete(const char* folder, const char* name);
