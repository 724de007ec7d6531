#pragma once
// Copying a computed regression, its coefficients written out, into one of
// the graph functions (COPY of the regression result screens), and in the
// Graph application one graph function into another.
#include <cstdint>

#include "registry/error_codes.h"

// Errors of the copy.
constexpr int kRegCopyInUse = ERR_EXPRESSION_IN_USE;     // " Expression" / " in use"
constexpr int kRegCopyBadData = ERR_INVALID_DATA_SIZE;   // the copied text cannot be prepared
constexpr int kRegCopyBadSetting = ERR_INVALID_SETTING;  // no regression results in this application
constexpr int kRegCopyMemory = ERR_MEMORY;               // the store refused (too long, no room)

// The function list for the input form of SETUP byte 83, the copy on EXE:
// 0 when the copy was made or the list left with EXIT, -1 on QUIT.
int sgraph_copy_regression(int kind);
// The two forms of the list (A the math form, B the linear form).
int sgraph_copy_list_a(int kind, uint16_t type);
int sgraph_copy_list_b(int kind, uint16_t type);

// Builds the formula (the statistics applications: `source` a regression
// kind; "@GRAPH": the number of the function copied, -n for the list's
// other store) and stores it into function `destination` (1..20) with the
// type word. 0, or 55, 50, 69 or the store's code; a refused store keeps
// the destination's text.
int sgraph_regression_to_function(int source, int destination, uint16_t type, int flag);
