/*
 * Supplies the table's starting entries, so storage code can call through it before graphing fills
 * it and gets plain failures instead of null calls.
 */
#include "firmware/storage/graphcond/graph_services.h"

#include <cstring>

namespace {
constexpr int kMissing = 4;
}  // namespace

// Entries are matched by position, so their order must follow the struct's.
StorageGraphServices g_storage_graph = {
    [](uint8_t*) { return kMissing; },
    [](const uint8_t*) { return kMissing; },
    [](uint8_t*) { return kMissing; },
    [](const uint8_t*) { return kMissing; },
    [](uint8_t* record, bool) { std::memset(record, 0, kViewWindowSize); },
    [] {},
    [](const uint8_t*) { return kMissing; },
    [](int) -> const uint8_t* { return nullptr; },
    [](int) -> uint32_t { return 0; },
    [](int, const char*, uint8_t) -> uint8_t { return 0; },
    [](const char*, int, int) { return kMissing; },
    [] {},
};
