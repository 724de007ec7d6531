/*
 * Gives every graphing service a working default, so assignments can call through the table
 * without testing for null pointers.
 */
#include "firmware/expr/assign/assign_services.h"

namespace {
constexpr int kNoData = 77;
}  // namespace

// Filled by position, so the order must follow the struct. The range test answers 0, meaning in
// range, where the other value-returning entries answer kNoData.
AssignGraphServices g_assign_graph = {
    [](int, const uint8_t*, int) { return kNoData; },
    [](const uint8_t*) { return 0; },
    [](int, const uint8_t*, int) { return kNoData; },
    [](int, const uint8_t*) { return kNoData; },
    [](uint8_t*, uint8_t*, uint8_t*) { return kNoData; },
    [](int, const uint8_t*) { return kNoData; },
    [](uint16_t, const uint8_t*) { return kNoData; },
    [] {},
    [](int) {},
};
