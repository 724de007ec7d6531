/*
 * Gives the service table its initial entries, whose answers are a failure, an empty result or the
 * index 1, so no entry is a null pointer.
 */
#include "firmware/expr/workers/graph_function_services.h"

namespace {
constexpr int kNoData = 77;
}  // namespace

ExprGraphServices g_expr_graph = {
    [](int, int) { return -1; },
    [](int) -> uint32_t { return 0; },
    [](int) -> const uint8_t* { return nullptr; },
    [](uint16_t, uint8_t*, int) { return -1; },
    [](uint16_t, CalcValue*) { return kNoData; },
    [](const char*, uint8_t*, int, int) { return kNoData; },
    []() -> uint16_t { return 1; },
    [](int, CalcValue* value) { val_set_error(value->b, kNoData); },
};
